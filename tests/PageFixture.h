#pragma once
// The wizard as the program makes it, opened at one of its pages and shown, with that page's
// controls reached by id and handled as a person would: a disabled control does nothing.

#include "TestSupport.h"

#include "app/CWizardSheet.h"
#include "platform/DialogTemplate.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

class PageFixture {
public:
    explicit PageFixture(int page)
        : m_sheet(QStringLiteral("Tarnwick"), nullptr, page)
        , m_page(page)
    {
        m_sheet.Create();
        m_sheet.show();
    }

    CWizardSheet& Sheet() { return m_sheet; }
    CPropertyPage* Page() const { return m_sheet.GetPage(m_page); }

    template <class T = QWidget>
    T* Control(int id) const
    {
        T* control = FindControlAs<T>(Page(), id);
        if (!control)
            qFatal("control %d is missing or of another class", id);
        return control;
    }

    void Click(int id) { Control<QAbstractButton>(id)->click(); }

    // A choice in a drop-down list, as the user makes it.
    void Choose(int id, int index)
    {
        auto* list = Control<QComboBox>(id);
        if (!list->isEnabled())
            return;
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
    }

    // Text put into an edit whole, as pasting or an up-down would (no key filter applies).
    void SetText(int id, const QString& text) { Control<QLineEdit>(id)->setText(text); }

    // Text typed into an emptied edit, key by key.
    void Type(int id, const QString& text)
    {
        auto* edit = Control<QLineEdit>(id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    QString Text(int id) const { return Control<QLineEdit>(id)->text(); }
    bool Enabled(int id) const { return Control(id)->isEnabled(); }
    // Those of the controls that are enabled, in the order given.
    QList<int> EnabledOf(const QList<int>& ids) const
    {
        QList<int> enabled;
        for (int id : ids)
            if (Enabled(id))
                enabled.append(id);
        return enabled;
    }
    bool Checked(int id) const { return Control<QAbstractButton>(id)->isChecked(); }

    // Every value of the store set to kMark (the texts to kMarkText), so that a test sees which
    // ones a Next wrote.
    static constexpr int kMark = 77;
    inline static const QString kMarkText = QStringLiteral("mark");
    void MarkStore()
    {
        CWizardSheet& s = m_sheet;
        s.SetStretchByPercent(kMark), s.SetStretchPercent(kMark);
        s.SetWidthGiven(kMark), s.SetTargetWidth(kMark), s.SetHeightGiven(kMark), s.SetTargetHeight(kMark);
        s.SetResizePolicy(kMark), s.SetFlip(kMark), s.SetRotation(kMark), s.SetRotationDegrees(kMark);
        s.SetColorizeOn(kMark), s.SetHue(kMark), s.SetSaturation(kMark);
        s.SetLightOn(kMark), s.SetBrightness(kMark), s.SetContrast(kMark);
        s.SetJpegQualityOn(kMark), s.SetJpegQuality(kMark), s.SetOutputFormat(kMark);
        s.SetNaming(kMark, kMark), s.SetPrefix(kMarkText), s.SetSuffix(kMarkText);
    }

    // The page's answer to Next, as the wizard asks for it.
    LRESULT Next() { return Page()->OnWizardNext(); }

    MessageBoxScript messages;

private:
    TestApp m_app;
    CWizardSheet m_sheet;
    int m_page;
};
