#include "app/CDlgAbout.h"

#include "platform/HyperLink.h"
#include "platform/Shell.h"
#include "res/Templates.h"
#include "res/resource.h"

#include <QLabel>
#include <QUrl>

namespace {
constexpr const char* kSupportAddress = "support@tarnwick.example.org";
constexpr const char* kSalesAddress = "sales@tarnwick.example.org";

// The background picture is the same in every look, so the texts on it keep colours that read
// well on it, whichever look is in force.
constexpr QRgb kTextOnPicture = 0x1b2a36;
constexpr QRgb kLinkOnPicture = 0x0b5a8a;

void StartMail(const char* address)
{
    ShellOpen(QUrl(QStringLiteral("mailto:") + QString::fromLatin1(address)));
}
} // namespace

CDlgAbout::CDlgAbout()
    : CDialog(DialogResource(IDD_ABOUTBOX))
{
}

QWidget* CDlgAbout::CreateControl(const ControlTemplate& c, QWidget* parent)
{
    if (c.id != IDC_LINK_WEBSITE && c.id != IDC_LINK_SUPPORT && c.id != IDC_LINK_SALES)
        return CDialog::CreateControl(c, parent);
    auto* link = new CHyperLink(QString::fromUtf8(c.text), parent);
    link->SetAlignment(((c.style & Centered) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    return link;
}

void CDlgAbout::DoDataExchange()
{
    DDX_Control(IDC_LINK_WEBSITE, m_lnkWebSite);
    DDX_Control(IDC_LINK_SUPPORT, m_lnkSupport);
    DDX_Control(IDC_LINK_SALES, m_lnkSales);
    DDX_Control(IDC_STATIC_VERSION, m_stcVersion);
}

void CDlgAbout::MessageMap()
{
    OnClicked(IDC_LINK_SUPPORT, &CDlgAbout::OnSupportLink);
    OnClicked(IDC_LINK_SALES, &CDlgAbout::OnSalesLink);
}

bool CDlgAbout::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_stcVersion)
        m_stcVersion->show();
    // The two mail links start their mail only through the handlers below, never a second time
    // by opening their own text; the web-site link opens its address itself.
    m_lnkSupport->EnableShellOpen(false);
    m_lnkSales->EnableShellOpen(false);

    const auto controls = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls)
        OnCtlColor(control);
    return true;
}

void CDlgAbout::OnCtlColor(QWidget* control)
{
    QPalette colours = control->palette();
    if (qobject_cast<CHyperLink*>(control)) {
        // Drawn straight onto the picture, without a box behind the text.
        control->setAutoFillBackground(false);
        colours.setColor(QPalette::Link, QColor(kLinkOnPicture));
    } else if (qobject_cast<QLabel*>(control)) {
        colours.setColor(QPalette::WindowText, QColor(kTextOnPicture));
    } else {
        return; // the OK button is drawn in the look like every other button
    }
    control->setPalette(colours);
}

void CDlgAbout::OnSupportLink()
{
    StartMail(kSupportAddress);
}

void CDlgAbout::OnSalesLink()
{
    StartMail(kSalesAddress);
}
