#include "platform/PropertySheet.h"

#include "platform/DialogTemplate.h"
#include "platform/PropertyPage.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QStackedWidget>

namespace {
// Button size and spacing of the frame, in dialog units as Windows lays out a wizard.
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kMargin = 7;
constexpr int kGap = 4;
} // namespace

CPropertySheet::CPropertySheet(const QString& caption, QWidget* parent, int selectPage)
    : QDialog(parent)
    , m_stack(new QStackedWidget(this))
    , m_separator(new QFrame(this))
    , m_btnBack(new QPushButton(tr("< &Back"), this))
    , m_btnNext(new QPushButton(tr("&Next >"), this))
    , m_btnCancel(new QPushButton(tr("Cancel"), this))
    , m_btnHelp(new QPushButton(tr("Help"), this))
    , m_firstPage(selectPage)
{
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_separator->setFrameShape(QFrame::HLine);
    m_separator->setFrameShadow(QFrame::Sunken);
    SetControlId(m_btnBack, ID_WIZBACK);
    SetControlId(m_btnNext, ID_WIZNEXT);
    SetControlId(m_btnCancel, IDCANCEL);
    SetControlId(m_btnHelp, IDHELP);
    m_btnNext->setDefault(true);
    connect(m_btnBack, &QPushButton::clicked, this, &CPropertySheet::OnBack);
    connect(m_btnNext, &QPushButton::clicked, this, &CPropertySheet::OnNext);
    connect(m_btnCancel, &QPushButton::clicked, this, &CPropertySheet::reject);
    connect(m_btnHelp, &QPushButton::clicked, this, &CPropertySheet::WinHelp);
    qApp->installEventFilter(this);
}

CPropertySheet::~CPropertySheet()
{
    qApp->removeEventFilter(this);
    // The pages belong to their owner, not to the frame.
    for (CPropertyPage* page : std::as_const(m_pages))
        if (page->parent() == m_stack) {
            m_stack->removeWidget(page);
            page->setParent(nullptr);
        }
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    m_pages.append(page);
    page->SetParentSheet(this);
    m_stack->addWidget(page);
    // A page that goes before the frame (a member of a derived sheet) leaves the list with it.
    connect(page, &QObject::destroyed, this, [this, page] { m_pages.removeAll(page); });
}

void CPropertySheet::Create()
{
    if (m_created)
        return;
    m_created = true;
    OnCreate();
    LayoutFrame();
    OnInitDialog();
    SetActivePage(m_firstPage);
}

int CPropertySheet::DoModal()
{
    Create();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

QWidget* CPropertySheet::GetDlgItem(int id) const
{
    const auto children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children)
        if (ControlIdOf(child) == id)
            return child;
    return nullptr;
}

void CPropertySheet::SetButtonText(int id, const QString& text)
{
    if (auto* button = qobject_cast<QPushButton*>(GetDlgItem(id)))
        button->setText(text);
}

void CPropertySheet::ShowButton(int id, bool show)
{
    if (QWidget* button = GetDlgItem(id))
        button->setVisible(show);
}

void CPropertySheet::PressButton(int id)
{
    if (id == ID_WIZBACK)
        OnBack();
    else if (id == ID_WIZNEXT)
        OnNext();
    else if (id == IDCANCEL)
        reject();
}

bool CPropertySheet::PreTranslateMessage(QKeyEvent*)
{
    return false;
}

bool CPropertySheet::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride)
        && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (type == QEvent::KeyPress && key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            WinHelp();
            return true;
        }
        if (PreTranslateMessage(key)) {
            // An accepted override keeps the key from firing a mnemonic or shortcut first.
            event->accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CPropertySheet::reject()
{
    CPropertyPage* page = GetActivePage();
    if (!page || page->OnQueryCancel())
        QDialog::reject();
}

void CPropertySheet::SetActivePage(int index)
{
    CPropertyPage* page = GetPage(index);
    if (!page)
        return;
    if (!page->IsWindowCreated()) {
        page->CreatePageWindow();
        PutButtonsAfterPage();
    }
    m_active = index;
    m_stack->setCurrentWidget(page);
    page->OnSetActive();
    // As on a Windows wizard, the keyboard starts on the page's first control.
    for (QWidget* w : PageFocusChain(page))
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden()) {
            w->setFocus(Qt::TabFocusReason);
            break;
        }
}

QList<QWidget*> CPropertySheet::PageFocusChain(const CPropertyPage* page) const
{
    QList<QWidget*> chain;
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain())
        if (page->isAncestorOf(w))
            chain.append(w);
    return chain;
}

void CPropertySheet::PutButtonsAfterPage()
{
    // Tab goes through the page's controls first, then to the sheet's own buttons. A page's
    // controls are made after those buttons, and QWidget::setTabOrder cannot move a widget from
    // before a nested one; taking a button out and back in puts it at the end of the chain.
    QList<QWidget*> buttons;
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain())
        if (w->parentWidget() == this && w->focusPolicy() != Qt::NoFocus)
            buttons.append(w);
    for (QWidget* button : std::as_const(buttons)) {
        const bool hidden = button->isHidden();
        button->setParent(nullptr);
        button->setParent(this);
        button->setHidden(hidden);
    }
    m_btnNext->setDefault(true);
}

void CPropertySheet::OnBack()
{
    CPropertyPage* page = GetActivePage();
    if (page && !m_btnBack->isHidden() && page->OnWizardBack() != -1)
        SetActivePage(m_active - 1);
}

void CPropertySheet::OnNext()
{
    CPropertyPage* page = GetActivePage();
    if (page && page->OnWizardNext() != -1 && m_active + 1 < GetPageCount())
        SetActivePage(m_active + 1);
}

CPropertySheet::FrameMetrics CPropertySheet::Metrics() const
{
    const QSize base = DialogBaseUnits(font());
    FrameMetrics m;
    m.button = DialogUnitsToPixels(QRect(0, 0, kButtonWidth, kButtonHeight), base).size();
    m.margin = kMargin * base.width() / 4;
    m.gap = kGap * base.width() / 4;
    m.stripHeight = 2 * m.margin + m.button.height() + 4;
    return m;
}

void CPropertySheet::LayoutFrame()
{
    QSize pageSize(0, 0);
    for (CPropertyPage* page : std::as_const(m_pages))
        pageSize = pageSize.expandedTo(DialogSizeInPixels(page->GetTemplate(), page->font()));
    setFixedSize(pageSize.width(), pageSize.height() + Metrics().stripHeight);
}

void CPropertySheet::resizeEvent(QResizeEvent* event)
{
    const FrameMetrics m = Metrics();
    const int pageHeight = height() - m.stripHeight;
    m_stack->setGeometry(0, 0, width(), pageHeight);
    m_separator->setGeometry(m.margin, pageHeight, width() - 2 * m.margin, 2);

    // Right to left: Help, Cancel, then Next with Back against it, as a wizard places them.
    const int top = pageHeight + 2 + m.margin;
    int right = width() - m.margin;
    for (QPushButton* b : {m_btnHelp, m_btnCancel, m_btnNext, m_btnBack}) {
        b->setGeometry(QRect(QPoint(right - m.button.width(), top), m.button));
        right -= m.button.width() + (b == m_btnNext ? 0 : m.gap); // Back stands against Next
    }
    QDialog::resizeEvent(event);
}
