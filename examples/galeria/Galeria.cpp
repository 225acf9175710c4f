/*
 * Builds a window that shows each component of the package at work, one group box per topic,
 * placed on a grid. Most group builders follow one pattern: they create the components and inputs,
 * then connect an update lambda to the inputs' change signals. Setting the first input value
 * afterwards fires that lambda, so every box opens with a result. The database box and the report
 * button share the data source dados_, the status label situacao_ and the report element previa_.
 * The constructor opens the table only after every box exists, so the record handler is connected
 * and situacao_ is set by then.
 */
#include "Galeria.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <array>

#include "amostra.h"
#include "arrecadacao/KWXArrecada3.h"
#include "arrecadacao/KWXArrecada4.h"
#include "barcode/KWXBarCode.h"
#include "barcode/KWXDBBarcode.h"
#include "barcode/KWXQRBarCode.h"
#include "barcode/KWXQrDbBarCode.h"
#include "barcode/simbologias.h"
#include "checkdigit/KWXCalculaDV.h"
#include "checkdigit/KWXDigBoleto.h"
#include "checkdigit/boleto.h"
#include "controls/KWXBlinkLabel.h"
#include "controls/KWXDigito.h"
#include "controls/KWXEditDate.h"
#include "controls/KWXEditDocumento.h"
#include "controls/KWXEditFloat.h"
#include "controls/KWXLed.h"
#include "controls/KWXLinkLabel.h"
#include "controls/KWXScrollLabel.h"
#include "controls/KWXSemaphoro.h"
#include "package/DataLink.h"
#include "package/Host.h"
#include "package/QtCanvas.h"
#include "pix/KWXPix.h"
#include "pix/KWXPixCode.h"
#include "pix/KWXRelPixCode.h"
#include "text/KWXCriptografa.h"
#include "text/KWXExtenso.h"
#include "text/extenso.h"

namespace {

// A fixed-size place for a control that sizes itself (the barcodes follow
// their symbol's width), outside the reach of a layout.
QWidget* lugar(QWidget* control, QSize size) {
  // The holder, not the control, goes into the layout. The control keeps setting its own size
  // inside the fixed area and becomes the holder's child, so it is deleted with it.
  auto* holder = new QWidget;
  holder->setFixedSize(size);
  control->setParent(holder);
  control->move(0, 0);
  return holder;
}

// Output label for the boxes' results. It is selectable so values can be copied, and it wraps long
// payloads and lines.
QLabel* resultado(QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  l->setWordWrap(true);
  return l;
}

// QLabel detects this markup as rich text, so the word shows coloured in green or red.
QString marca(bool valido) {
  return valido ? QStringLiteral("<b style='color:#080'>válido</b>")
                : QStringLiteral("<b style='color:#c00'>inválido</b>");
}

// The collection code's bars, drawn by the component's own CriaBarras.
class Barras : public QWidget {
 public:
  // The size is fixed at 460×80, the area the bars are painted into.
  Barras(const TKWXArrecada4* codigo, QWidget* parent) : QWidget(parent), codigo_(codigo) {
    setFixedSize(460, 80);
  }

 protected:
  // Each repaint fills the area white and asks the component to paint the bars of its current
  // CodigoBarra. arrecadacao calls update() after every value change.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    kwx::QtCanvas c(p);
    codigo_->CriaBarras(codigo_->CodigoBarra(), c);
  }

 private:
  // Not owned. The TKWXArrecada4 is a child of the same box, so it lives as long as this widget.
  const TKWXArrecada4* codigo_;
};

// A digitable line in its printed groups: 5.5 5.6 5.6 1 14.
QString linhaImpressa(const std::string& linha) {
  // The 47 digits are split as 5.5 5.6 5.6 1 14. For example,
  // "23791234546789012345767890123457916580000012345" becomes "23791.23454 67890.123457
  // 67890.123457 9 16580000012345". A shorter line leaves the trailing groups empty.
  const QString l = QString::fromStdString(linha);
  return QStringLiteral("%1.%2 %3.%4 %5.%6 %7 %8")
      .arg(l.mid(0, 5), l.mid(5, 5), l.mid(10, 5), l.mid(15, 6), l.mid(21, 5), l.mid(26, 6), l.mid(32, 1),
           l.mid(33));
}

// Two report elements side by side, each cut to its own width and height.
QImage elementos(const TQRImage* a, const TQRImage* b) {
  // The width is both elements plus a 20-pixel gap, and the height is the taller one. The white
  // fill shows below the shorter element.
  QImage img(a->Width() + 20 + b->Width(), std::max(a->Height(), b->Height()), QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  // The source rectangle cuts each picture to the element's Width and Height, so any larger
  // picture area is not copied.
  p.drawImage(0, 0, a->Picture(), 0, 0, a->Width(), a->Height());
  p.drawImage(a->Width() + 20, 0, b->Picture(), 0, 0, b->Width(), b->Height());
  return img;
}

}  // namespace

Galeria::Galeria(const QString& banco, QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("Pacote KWX — galeria dos componentes"));
  // When no database name is given, the sample products are created in the opened database.
  db_ = galeria::abreBanco(banco, QStringLiteral("galeria"));
  if (banco.isEmpty()) galeria::criaProdutos(db_);
  // A child of this window, but also deleted explicitly in the destructor.
  dados_ = new TDataSource(this);

  auto* grid = new QGridLayout(this);
  grid->addWidget(documentos(), 0, 0);
  grid->addWidget(boleto(), 1, 0);
  grid->addWidget(arrecadacao(), 2, 0);
  // The barcode column spans rows 0 to 2, and the hybrid slip spans all three columns on row 4.
  grid->addWidget(codigosDeBarras(), 0, 1, 3, 1);
  grid->addWidget(extenso(), 0, 2);
  grid->addWidget(cifra(), 1, 2);
  grid->addWidget(edicao(), 2, 2);
  grid->addWidget(rotulos(), 3, 0);
  grid->addWidget(indicadores(), 3, 1);
  grid->addWidget(bancoDeDados(), 3, 2);
  grid->addWidget(boletoHibrido(), 4, 0, 1, 3);

  // This runs last because situacao_ exists only once bancoDeDados has run, and the DataChange
  // handler must be connected to show the first record.
  if (!dados_->OpenTable(QString::fromLatin1(galeria::kTabela), db_))
    situacao_->setText(QStringLiteral("Banco: ") + dados_->LastError());
}

Galeria::~Galeria() {
  // Runs before the base destructor deletes the child widgets, while the barcodes bound to dados_
  // still exist. QObject removes it from this window's children, so it is not deleted twice.
  delete dados_;
  dados_ = nullptr;
}

QGroupBox* Galeria::documentos() {
  auto* box = new QGroupBox(QStringLiteral("CPF e CNPJ — TKWXCalculaDV"));
  auto* calc = new TKWXCalculaDV(box);
  auto* tipo = new QComboBox(box);
  // Each item carries its TdvTipo value as data, which the lambda converts back.
  tipo->addItem("CPF", TKWXCalculaDV::dvCPF);
  tipo->addItem("CNPJ", TKWXCalculaDV::dvCNPJ);
  auto* numero = new QLineEdit(box);
  auto* saida = resultado(box);
  auto atualiza = [=] {
    // The type is set before the data on each call.
    calc->SetTipo(TKWXCalculaDV::TdvTipo(tipo->currentData().toInt()));
    calc->SetDados(numero->text());
    saida->setText(QStringLiteral("%1 — dígitos %2%3 (%4 posições)")
                       .arg(marca(calc->Valido()), calc->Dv1(), calc->Dv2())
                       .arg(calc->Tamanho()));
  };
  // With box as the context object, the connection ends when the box is destroyed.
  connect(tipo, &QComboBox::currentIndexChanged, box, atualiza);
  connect(numero, &QLineEdit::textChanged, box, atualiza);
  // Fires textChanged, which gives the first result.
  numero->setText("123.456.789-09");

  auto* form = new QFormLayout(box);
  form->addRow(QStringLiteral("Tipo"), tipo);
  form->addRow(QStringLiteral("Número"), numero);
  form->addRow(saida);
  return box;
}

QGroupBox* Galeria::boleto() {
  auto* box = new QGroupBox(QStringLiteral("Linha digitável — TKWXDigBoleto"));
  auto* boleto = new TKWXDigBoleto(box);
  auto* linha = new QLineEdit(box);
  auto* saida = resultado(box);
  // Has no parent here; lugar parents it to the holder.
  auto* barras = new TKWXBarCode;
  barras->SetTipo(TKWXBarCode::btCode2e5I);
  barras->setEsquerda(4);
  auto atualiza = [=] {
    boleto->SetLinha1(linha->text());
    saida->setText(QStringLiteral("%1 — valor R$ %2, vencimento %3<br>dígitos %4 %5 %6, geral %7")
                       .arg(marca(boleto->Valido()))
                       .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(boleto->Valor(), 'f', 2))
                       .arg(boleto->Vencto().toString("dd/MM/yyyy"), boleto->Digito1(), boleto->Digito2(),
                            boleto->Digito3(), boleto->DVGeral()));
    // The bars get the code only for a valid line, and they are hidden otherwise.
    barras->setTexto(boleto->Valido() ? boleto->GerarBarra(linha->text()) : QString());
    barras->setVisible(boleto->Valido());
  };
  connect(linha, &QLineEdit::textChanged, box, atualiza);
  // Dots and spaces are typed in, as a user would paste a printed line.
  linha->setText("23791.23454 67890.123457 67890.123457 9 16580000012345");

  auto* v = new QVBoxLayout(box);
  v->addWidget(linha);
  v->addWidget(saida);
  v->addWidget(lugar(barras, {460, 75}));
  return box;
}

// One charge paid either way: the slip's line and interleaved 2 of 5 bars,
// and a Pix QR Code for the same amount whose txid names the slip.
QGroupBox* Galeria::boletoHibrido() {
  auto* box = new QGroupBox(QStringLiteral(
      "Boleto híbrido — linha, barras 2 de 5 e QR Code Pix (TKWXPix, TKWXPixCode, TKWXRelPixCode)"));
  // The text is set before any connection, so atualiza is called directly further down.
  auto* valor = new TKWXEditFloat(box);
  valor->setText(QStringLiteral("150,00"));
  auto* linha = resultado(box);
  auto* barras = new TKWXBarCode;
  barras->SetTipo(TKWXBarCode::btCode2e5I);
  barras->setEsquerda(4);
  auto* pix = new TKWXPix(box);
  pix->SetChave(QStringLiteral("11222333000181"));
  pix->SetNome(QStringLiteral("KWX Comércio Ltda"));
  pix->SetCidade(QStringLiteral("São Paulo"));
  pix->SetTxId(QStringLiteral("BOLETO1234567890"));
  auto* qr = new TKWXPixCode;
  qr->SetModulo(3);
  auto* payload = resultado(box);
  // The same code as a report element draws it into its picture.
  auto* rel = new TKWXRelPixCode(box);
  rel->SetModulo(2);
  auto* impresso = new QLabel(box);
  auto atualiza = [=] {
    // An unparsable value counts as 0 cents. For example, "150,00" gives 15000.
    const kwx::Cents centavos = kwx::CentsFromText(valor->text().toStdString());
    const std::int64_t cents = centavos ? centavos.value : 0;
    // Bank 237, currency 9, due 30 days after today, with today passed as the issue date and a
    // 25-digit free field.
    const kwx::BoletoGerado b = kwx::GerarBoleto(
        {"237", "9", kwx::fromQDate(kwx::host().today().addDays(30)), cents, "1234567890123456789012345"},
        kwx::fromQDate(kwx::host().today()));
    // An empty Motivo means the slip was generated. Otherwise the reason replaces the line and the
    // bars are hidden.
    linha->setText(b.Motivo.empty() ? QStringLiteral("<b>%1</b>").arg(linhaImpressa(b.Linha))
                                    : QString::fromStdString(b.Motivo));
    barras->setTexto(QString::fromStdString(b.CodigoBarra));
    barras->setVisible(b.Motivo.empty());
    // Pix takes reais: 15000 cents gives 150.0.
    pix->SetValor(double(cents) / 100.0);
    qr->SetTexto(pix->Payload());
    qr->setVisible(pix->Valido());
    payload->setText(pix->Valido() ? pix->Payload() : pix->Motivo());
    rel->SetTexto(pix->Payload());
    // Picture is read after SetTexto, so the label shows the element drawn for the current
    // payload.
    impresso->setPixmap(QPixmap::fromImage(rel->Picture()));
  };
  connect(valor, &QLineEdit::textChanged, box, atualiza);
  // The initial "150,00" was set before the connection, so this call fills the box.
  atualiza();

  auto* texto = new QVBoxLayout;
  auto* campo = new QFormLayout;
  campo->addRow(QStringLiteral("Valor R$"), valor);
  texto->addLayout(campo);
  texto->addWidget(linha);
  texto->addWidget(lugar(barras, {460, 75}));
  texto->addWidget(payload);
  auto* h = new QHBoxLayout(box);
  h->addLayout(texto, 1);
  h->addWidget(lugar(qr, {180, 180}));
  auto* relatorio = new QVBoxLayout;
  relatorio->addWidget(new QLabel(QStringLiteral("No relatório (TKWXRelPixCode):"), box));
  relatorio->addWidget(impresso);
  relatorio->addStretch();
  h->addLayout(relatorio);
  return box;
}

QGroupBox* Galeria::arrecadacao() {
  auto* box = new QGroupBox(QStringLiteral("Arrecadação — TKWXArrecada4 e TKWXArrecada3"));
  auto* a4 = new TKWXArrecada4(box);
  auto* a3 = new TKWXArrecada3(box);
  auto* valor = new QLineEdit(box);
  auto* saida4 = resultado(box);
  auto* saida3 = resultado(box);
  auto* barras = new Barras(a4, box);

  // Fixed identification fields; only the value changes with the input.
  a4->SetIDSegmento("2");
  a4->SetIDMoeda("6");
  a4->SetIDEmpresa("0179");
  a4->SetLivre("0000000000000012345678901");
  a3->SetIDSegmento("5");
  a3->SetIDMoeda("8");
  a3->SetIDConvenio("001");
  a3->SetIDEntidade("12345");
  a3->SetAnoMes("202612");
  auto atualiza = [=] {
    // The parsed cents become a digit string: "157,30" gives "15730". Both layouts get the same
    // value.
    const QString centavos = QString::number(kwx::CentsFromText(valor->text().toStdString()).value);
    a4->SetValor(centavos);
    a3->SetValor(centavos);
    saida4->setText(
        QStringLiteral("<tt>%1 %2 %3 %4</tt>").arg(a4->Campo1(), a4->Campo2(), a4->Campo3(), a4->Campo4()));
    saida3->setText(QStringLiteral("layout 3: <tt>%1</tt>").arg(a3->CodigoBarra()));
    // Schedules a repaint of Barras, which redraws from a4's new code.
    barras->update();
  };
  connect(valor, &QLineEdit::textChanged, box, atualiza);
  // Fires the lambda, so the fields and bars show at once.
  valor->setText("157,30");

  auto* form = new QFormLayout(box);
  form->addRow(QStringLiteral("Valor"), valor);
  form->addRow(saida4);
  form->addRow(barras);
  form->addRow(saida3);
  return box;
}

QGroupBox* Galeria::codigosDeBarras() {
  auto* box = new QGroupBox(QStringLiteral("Códigos de barras — TKWXBarCode"));
  auto* v = new QVBoxLayout(box);
  // One barcode per entry of the symbology table, with that entry's example text and its legend
  // shown.
  for (const kwx::Simbologia& s : kwx::Simbologias()) {
    auto* codigo = new TKWXBarCode;
    codigo->SetTipo(TKWXBarCode::TBarCodeTipo(s.tipo));
    // The table's texts are byte views without a terminator, so size is passed.
    codigo->setTexto(QString::fromUtf8(s.exemplo.data(), qsizetype(s.exemplo.size())));
    codigo->SetLegenda(true);
    v->addWidget(new QLabel(QString::fromUtf8(s.nome.data(), qsizetype(s.nome.size())), box));
    v->addWidget(lugar(codigo, {300, 75}));
  }
  v->addStretch();
  return box;
}

QGroupBox* Galeria::extenso() {
  auto* box = new QGroupBox(QStringLiteral("Valor por extenso — TKWXExtenso"));
  auto* ext = new TKWXExtenso(box);
  ext->SetMoedaSingular("REAL");
  ext->SetMoedaPlural("REAIS");
  auto* valor = new QLineEdit(box);
  auto* saida = resultado(box);
  auto atualiza = [=] {
    const kwx::Cents c = kwx::CentsFromText(valor->text().toStdString());
    // The component takes reais: 123456 cents gives 1234.56. An unparsable value gives the prompt
    // instead of words.
    ext->SetValor(c ? double(c.value) / 100 : 0.0);
    saida->setText(c ? ext->Extenso() : QStringLiteral("(digite um valor)"));
  };
  connect(valor, &QLineEdit::textChanged, box, atualiza);
  valor->setText("1.234,56");
  auto* v = new QVBoxLayout(box);
  v->addWidget(valor);
  v->addWidget(saida);
  return box;
}

QGroupBox* Galeria::cifra() {
  auto* box = new QGroupBox(QStringLiteral("Cifra — TKWXCriptografa"));
  // Two instances, one encrypting and one decrypting with the same key, show the round trip.
  auto* ida = new TKWXCriptografa(box);
  auto* volta = new TKWXCriptografa(box);
  auto* chave = new QSpinBox(box);
  // The spin box covers exactly the range of quint16.
  chave->setRange(0, 65535);
  auto* texto = new QLineEdit(box);
  auto* saida = resultado(box);
  auto atualiza = [=] {
    ida->SetKey(quint16(chave->value()));
    ida->SetStrNormal(texto->text().toUtf8());
    volta->SetKey(quint16(chave->value()));
    // volta receives ida's cipher bytes, and its StrNormal is compared byte for byte with the
    // typed text.
    volta->SetStrEncrypt(ida->StrEncrypt());
    const bool igual = volta->StrNormal() == texto->text().toUtf8();
    saida->setText(QStringLiteral("cifrado: <tt>%1</tt><br>decifrado: %2 — %3")
                       .arg(QString::fromLatin1(ida->StrEncrypt().toHex(' ')),
                            QString::fromUtf8(volta->StrNormal()).toHtmlEscaped(),
                            igual ? QStringLiteral("ida e volta ✔") : QStringLiteral("diferente ✘")));
  };
  connect(chave, &QSpinBox::valueChanged, box, atualiza);
  connect(texto, &QLineEdit::textChanged, box, atualiza);
  // This fires once with the text still empty; setText then fires again with both values set.
  chave->setValue(1997);
  texto->setText("Senha secreta");
  auto* form = new QFormLayout(box);
  form->addRow(QStringLiteral("Chave"), chave);
  form->addRow(QStringLiteral("Texto"), texto);
  form->addRow(saida);
  return box;
}

QGroupBox* Galeria::edicao() {
  auto* box = new QGroupBox(QStringLiteral("Edição — TKWXEditDate, TKWXEditFloat e TKWXEditDocumento"));
  auto* data = new TKWXEditDate(box);
  auto* numero = new TKWXEditFloat(box);
  // Without signals here; each editor handles its own input.
  numero->SetMin(0);
  numero->SetMax(10000);
  numero->SetValue(1234.5);
  auto* form = new QFormLayout(box);
  form->addRow(QStringLiteral("Data (digite 12 e saia)"), data);
  form->addRow(QStringLiteral("Valor (0 a 10 000)"), numero);
  auto* documento = new TKWXEditDocumento(box);
  documento->SetTipo(TKWXEditDocumento::tdCPFouCNPJ);
  documento->SetValidaAoSair(true);
  documento->SetText(QStringLiteral("12ABC34501DE35"));
  auto* telefone = new TKWXEditDocumento(box);
  telefone->SetTipo(TKWXEditDocumento::tdTelefone);
  form->addRow(QStringLiteral("CPF ou CNPJ (cole ou digite)"), documento);
  form->addRow(QStringLiteral("Telefone (fixo ou celular)"), telefone);
  return box;
}

QGroupBox* Galeria::rotulos() {
  auto* box = new QGroupBox(QStringLiteral("Rótulos — TKWXBlinkLabel, TKWXScrollLabel, TKWXLinkLabel"));
  auto* pisca = new TKWXBlinkLabel(box);
  pisca->SetCaption(QStringLiteral("PROMOÇÃO!"));
  pisca->SetBlink(true);
  auto* rola = new TKWXScrollLabel(box);
  rola->SetCaptionScroll(QStringLiteral("Pacote KWX: componentes para o comércio brasileiro     "));
  rola->SetScroll(true);
  auto* link = new TKWXLinkLabel(box);
  link->setURL("www.example.com.br");
  auto* v = new QVBoxLayout(box);
  v->addWidget(pisca);
  v->addWidget(rola);
  v->addWidget(link);
  return box;
}

QGroupBox* Galeria::indicadores() {
  auto* box = new QGroupBox(QStringLiteral("Indicadores — TKWXLed, TKWXDigito, TKWXSemaphoro"));
  auto* led = new TKWXLed(box);
  led->setFixedSize(24, 24);
  led->SetIsOn(true);
  auto* digito = new TKWXDigito(box);
  // The fixed size comes from the control's own size hint.
  digito->setFixedSize(digito->sizeHint());
  digito->SetDigit(0);
  auto* semaforo = new TKWXSemaphoro(box);
  semaforo->setFixedSize(40, 100);

  // Every 700 ms the LED toggles and the digit advances.
  auto* relogio = new QTimer(box);
  connect(relogio, &QTimer::timeout, box, [=] {
    led->SetIsOn(!led->IsOn());
    digito->SetDigit(ushort(digito->Digit() + 1));
  });
  relogio->start(700);

  auto* h = new QHBoxLayout(box);
  h->addWidget(led);
  h->addWidget(digito);
  h->addWidget(semaforo);
  h->addStretch();
  return box;
}

QGroupBox* Galeria::bancoDeDados() {
  auto* box = new QGroupBox(
      QStringLiteral("Banco de dados e relatório — TKWXDBBarcode, TKWXQrDbBarCode, TKWXQRBarCode"));
  // The barcode shows the current record's field and has no parent until lugar gives it one.
  auto* codigo = new TKWXDBBarcode;
  codigo->SetTipo(TKWXBarCode::btCodeEAN13);
  codigo->SetLegenda(true);
  codigo->SetDataSource(dados_);
  codigo->SetDataField(QString::fromLatin1(galeria::kCampoCodigo));

  // The report element of the same field, shown as the report will print it.
  previa_ = new TKWXQrDbBarCode(box);
  previa_->SetTipo(TKWXBarCode::btCodeEAN13);
  previa_->SetDataSource(dados_);
  previa_->SetDataField(QString::fromLatin1(galeria::kCampoCodigo));

  auto* lote = new TKWXQRBarCode(box);
  lote->SetTipo(TKWXBarCode::btCode128B);
  lote->setTexto("LOTE-2026-12");
  auto* previas = new QLabel(box);

  auto* registro = new QLabel(box);
  auto* anterior = new QPushButton(QStringLiteral("◀"), box);
  auto* proximo = new QPushButton(QStringLiteral("▶"), box);
  auto* imprimir = new QPushButton(QStringLiteral("Imprimir relatório (PDF)…"), box);
  situacao_ = resultado(box);
  // The buttons move the data source directly; the view follows through DataChange.
  connect(anterior, &QPushButton::clicked, dados_, &TDataSource::Prior);
  connect(proximo, &QPushButton::clicked, dados_, &TDataSource::Next);
  connect(imprimir, &QPushButton::clicked, this, &Galeria::imprime);
  // this is captured for dados_ and previa_, and the connection ends with the box.
  connect(dados_, &TDataSource::DataChange, box, [=, this] {
    auto descricao = dados_->FindField("descricao");
    // RecNo counts from zero, so the first record reads "1 de N". A table without a descricao
    // field shows an empty description.
    registro->setText(QStringLiteral("%1 de %2: %3")
                          .arg(dados_->RecNo() + 1)
                          .arg(dados_->RecordCount())
                          .arg(descricao ? descricao->AsString() : QString()));
    // Rebuilt on each change, so the preview follows the current record.
    previas->setPixmap(QPixmap::fromImage(elementos(previa_, lote)));
  });

  auto* v = new QVBoxLayout(box);
  v->addWidget(lugar(codigo, {300, 75}));
  v->addWidget(registro);
  v->addWidget(new QLabel(QStringLiteral("No relatório, por registro:"), box));
  v->addWidget(previas);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(anterior);
  botoes->addWidget(proximo);
  botoes->addWidget(imprimir);
  botoes->addStretch();
  v->addLayout(botoes);
  v->addWidget(situacao_);
  return box;
}

void Galeria::imprime() {
  const QString path = QFileDialog::getSaveFileName(
      this, QStringLiteral("Relatório"), QStringLiteral("relatorio.pdf"), QStringLiteral("PDF (*.pdf)"));
  // An empty path means the dialog was cancelled.
  if (path.isEmpty()) return;
  const QString error = galeria::imprimeRelatorio(dados_, path);
  if (!error.isEmpty()) {
    // The report's error text goes to the status label, and nothing is opened.
    situacao_->setText(QStringLiteral("Não foi possível imprimir: ") + error);
    return;
  }
  situacao_->setText(QStringLiteral("Relatório gravado em ") + path);
  // The written file is handed to the host to open with its viewer.
  kwx::host().openDocument(QUrl::fromLocalFile(path));
}
