#pragma once
#include <QLabel>

// A static picture; with the notify style it reports a click, as a button would.
class CPictureStatic : public QLabel {
    Q_OBJECT
public:
    explicit CPictureStatic(QWidget* parent = nullptr, bool notify = false);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_notify;
};
