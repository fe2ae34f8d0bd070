// A property reset in Designer's property editor takes the value a new control has: Designer
// then leaves it out of the file, and the reopened form gives the control what a new one has,
// so what was shown after the reset is what comes back. For most properties that is the
// declared default; a new button's ParentFont is False against the declared True.

#ifndef OMBREL_NO_DESIGNER_PLUGIN

#include <gtest/gtest.h>

#include "DesignerSupport.h"

using namespace designer_support;
using ombrel::TOmbrel;
using ombrel::TOmbrelButton;

namespace {

TEST(DesignerReset, ResetTakesWhatANewControlHasAndTheReopenedFormShowsThat) {
    TDesigner d;
    TOmbrel* bar = d.DropBar();
    d.Run(bar, "Add Group");
    d.Run(bar->GetGroup(0), "Add Button");
    TOmbrelButton* button = bar->GetGroup(0)->GetButton(0);
    ASSERT_FALSE(button->ParentFont());  // as new

    struct Case {
        QWidget* Widget;
        const char* Property;
        QVariant Other;
        std::function<bool()> IsNew;
    };
    const Case cases[] = {
        {button, "ParentFont", true, [&] { return !button->ParentFont(); }},
        {bar, "Color", QStringLiteral("clRed"), [&] { return bar->Color() == vcl::clInactiveCaption; }},
        {bar, "Align", QVariant::fromValue(static_cast<int>(vcl::alTop)), [&] { return bar->Align() == vcl::alLeft; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Property);
        d.Form->cursor()->setWidgetProperty(c.Widget, QString::fromLatin1(c.Property), c.Other);
        EXPECT_FALSE(c.IsNew());
        EXPECT_TRUE(d.Form->contents().contains(QStringLiteral("name=\"%1\"").arg(QLatin1String(c.Property))));
        d.Form->cursor()->resetWidgetProperty(c.Widget, QString::fromLatin1(c.Property));
        EXPECT_TRUE(c.IsNew());
        EXPECT_FALSE(d.Form->contents().contains(QStringLiteral("name=\"%1\"").arg(QLatin1String(c.Property))));
    }
    QDesignerFormWindowInterface* again = d.NewForm(d.Form->contents());
    auto* reopened = dynamic_cast<TOmbrel*>(again->mainContainer()->findChild<QWidget*>("ombrel"));
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->GroupCount(), 1);
    ASSERT_EQ(reopened->GetGroup(0)->ButtonCount(), 1);
    EXPECT_FALSE(reopened->GetGroup(0)->GetButton(0)->ParentFont());
}

}  // namespace

#endif
