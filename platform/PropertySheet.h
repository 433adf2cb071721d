#pragma once
#include "platform/StandardIds.h"

#include <QDialog>
#include <QList>

class CPropertyPage;
class QFrame;
class QKeyEvent;
class QPushButton;
class QStackedWidget;

// The wizard frame: a page area above a separator and the buttons "< &Back", "&Next >", "Cancel"
// and a Help button (ids ID_WIZBACK, ID_WIZNEXT, IDCANCEL, IDHELP). Next and Back ask the active
// page and move by one page unless it answers -1; Cancel, the close box and Escape's usual path
// all go through the active page's OnQueryCancel.
class CPropertySheet : public QDialog {
    Q_OBJECT
public:
    CPropertySheet(const QString& caption, QWidget* parent = nullptr, int selectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const { return m_pages.value(index); }
    CPropertyPage* GetActivePage() const { return GetPage(m_active); }
    int GetActiveIndex() const { return m_active; }
    // Shows the page with that index (making its window first if needed) and activates it.
    void SetActivePage(int index);

    // Makes the window (OnCreate, OnInitDialog, the first page) without running it.
    void Create();
    // Makes the window if needed and runs it modally; IDCANCEL once it was closed.
    int DoModal();

    // The frame's own controls by id: its buttons, and any child the sheet added with an id.
    QWidget* GetDlgItem(int id) const;
    void SetWindowText(const QString& caption) { setWindowTitle(caption); }
    // The text of one of the frame's buttons, and whether it is shown.
    void SetButtonText(int id, const QString& text);
    void ShowButton(int id, bool show);
    // As a click on that button of the frame (ID_WIZBACK, ID_WIZNEXT or IDCANCEL).
    void PressButton(int id);

protected:
    virtual int OnCreate() { return 0; }
    virtual bool OnInitDialog() { return true; }
    // Sees every key event bound for the sheet or one of its children before it is delivered;
    // true consumes it. Shortcut-override events come here too, ahead of mnemonics.
    virtual bool PreTranslateMessage(QKeyEvent* event);
    // Help requested with F1.
    virtual void WinHelp() {}

    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnBack();
    void OnNext();
    struct FrameMetrics {
        QSize button;
        int margin;
        int gap;
        int stripHeight; // the band under the pages that holds the buttons
    };
    FrameMetrics Metrics() const;
    void LayoutFrame();
    void PutButtonsAfterPage();
    QList<QWidget*> PageFocusChain(const CPropertyPage* page) const;

    QStackedWidget* m_stack;
    QFrame* m_separator;
    QPushButton* m_btnBack;
    QPushButton* m_btnNext;
    QPushButton* m_btnCancel;
    QPushButton* m_btnHelp;
    QList<CPropertyPage*> m_pages;
    int m_firstPage;
    int m_active = -1;
    bool m_created = false;
};
