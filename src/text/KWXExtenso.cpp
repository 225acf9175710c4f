/*
 * Qt component whose setters store MoedaSingular, MoedaPlural or Valor and then call Recalcula,
 * which rebuilds Extenso from all three; SetExtenso writes the text directly, and the next setter
 * overwrites it.
 */
#include "text/KWXExtenso.h"

#include "package/Registry.h"
#include "text/extenso.h"

TKWXExtenso::TKWXExtenso(QObject* owner) : QObject(owner) {}

void TKWXExtenso::Register() {
  kwx::RegisterComponents(
      "KWX", {kwx::componentClass<TKWXExtenso>("text/KWXExtenso.h", "Valor por extenso em português")});
}

void TKWXExtenso::SetMoedaPlural(const QString& value) {
  FMoedaPlural = value;
  Recalcula();
}

void TKWXExtenso::SetMoedaSingular(const QString& value) {
  FMoedaSingular = value;
  Recalcula();
}

void TKWXExtenso::SetValor(double value) {
  FValor = value;
  Recalcula();
}

// A Cents that tests false leaves Extenso empty rather than holding the previous amount's words.
void TKWXExtenso::Recalcula() {
  const kwx::Cents cents = kwx::CentsFromDouble(FValor);
  FExtenso = cents ? QString::fromStdString(
                         kwx::Extenso(cents.value, FMoedaSingular.toStdString(), FMoedaPlural.toStdString()))
                   : QString();
}
