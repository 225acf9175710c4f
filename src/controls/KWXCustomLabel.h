// TKWXCustomLabel: the label the blink, scroll and link labels derive from. It
// publishes the host label's mouse events as signals.
#pragma once

#include <QLabel>

class TKWXCustomLabel : public QLabel {
  Q_OBJECT

 public:
  explicit TKWXCustomLabel(QWidget* parent = nullptr);

  // Fires OnClick. A left press and release inside the label call it; the
  // release that ends a double click does not.
  virtual void Click();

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
