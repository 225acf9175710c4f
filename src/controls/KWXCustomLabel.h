// TKWXCustomLabel: the label the blink, scroll and link labels derive from. It
// publishes the host label's mouse events as signals and the host properties
// the three share, under the host's names. Qt's own properties stay Qt's:
// Designer edits those, forms store these.
#pragma once

#include <QLabel>

#include "controls/HostControl.h"
#include "package/pacotekwx_export.h"

class PACOTEKWX_EXPORT TKWXCustomLabel : public QLabel {
  Q_OBJECT
  // Horizontal and vertical (the host's Alignment and Layout) in one.
  Q_PROPERTY(Qt::Alignment Alignment READ alignment WRITE setAlignment DESIGNABLE false)
  Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled DESIGNABLE false)
  Q_PROPERTY(bool Visible READ Visible WRITE setVisible DESIGNABLE false)
  // The tooltip.
  Q_PROPERTY(QString Hint READ toolTip WRITE setToolTip DESIGNABLE false)
  Q_PROPERTY(Qt::CursorShape Cursor READ Cursor WRITE SetCursor DESIGNABLE false)

 public:
  explicit TKWXCustomLabel(QWidget* parent = nullptr);

  // Fires OnClick. A left press and release inside the label call it; the
  // release that ends a double click does not.
  virtual void Click();

  bool Visible() const { return kwx::detail::isVisible(*this); }
  Qt::CursorShape Cursor() const { return cursor().shape(); }
  void SetCursor(Qt::CursorShape c) { kwx::detail::setCursorShape(*this, c); }

 signals:
  void OnClick();
  void OnDblClick();
  // The button, the modifier keys held and the position in the label.
  void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  // Over the label, with or without buttons held.
  void OnMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  bool clicking_ = false;  // a left press here that its release may turn into a click
};
