#pragma once
#include <QWidget>

class QLineEdit;
class QToolButton;

// An up-down control: two arrow buttons beside an edit (its buddy). Each step reads the number in
// the buddy, moves it by one within the range and writes it back as plain decimal digits, without
// thousands separators. The Up and Down keys in the buddy step as well.
class CSpinButtonCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CSpinButtonCtrl(QWidget* parent = nullptr);

    void SetBuddy(QLineEdit* buddy);
    QLineEdit* GetBuddy() const { return m_buddy; }
    void SetRange32(int lower, int upper);
    void SetPos32(int pos);
    int GetPos32() const;

    // One step towards the upper end (+1) or the lower end (-1), as a click on an arrow.
    void Step(int direction);

Q_SIGNALS:
    void PositionChanged(int pos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_up;
    QToolButton* m_down;
    QLineEdit* m_buddy = nullptr;
    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;
};
