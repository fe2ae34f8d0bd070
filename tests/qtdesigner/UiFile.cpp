// The example form made in Designer (examples/designer/sidebar.ui), read by an application
// through QUiLoader with the plugin, and by Designer again.

#ifndef OMBREL_NO_DESIGNER_PLUGIN

#include <gtest/gtest.h>

#include <QFile>
#include <QUiLoader>
#include <memory>

#include "DesignerSupport.h"
#include "ombrel/platform/core/Messages.h"

using namespace designer_support;
using ombrel::TOmbrel;
using ombrel::TOmbrelGroup;

namespace {

// Reads the stored example form by two routes, QUiLoader and a Designer form window, and holds
// both results to the same expectations. Each test finds the widget named sideBar and passes it to
// ExpectTheExampleBar. The QUiLoader test goes on to check pixel layout and a header click; the
// Designer test checks the changed flag and the text stored again.
const QString ExampleFile = QStringLiteral(OMBREL_DESIGNER_EXAMPLES "/sidebar.ui");

// The caller owns the form and must check it for null, since the checks in here only record a
// failure and go on.
std::unique_ptr<QWidget> LoadExample() {
    QUiLoader loader;
    // Drops the default search folders, so the controls can come only from the plugin folder added
    // next.
    loader.clearPluginPaths();
    loader.addPluginPath(PluginFolder());
    QFile file(ExampleFile);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::unique_ptr<QWidget> form(loader.load(&file));
    EXPECT_NE(form, nullptr) << loader.errorString().toStdString();
    return form;
}

std::vector<std::string> Captions(const TOmbrelGroup& group) {
    std::vector<std::string> captions;
    for (int i = 0; i < group.ButtonCount(); ++i) captions.push_back(group.GetButton(i)->Caption());
    return captions;
}

void ExpectTheExampleBar(TOmbrel& bar) {
    EXPECT_EQ(GroupNames(bar), (std::vector<std::string>{"mailGroup", "calendarGroup", "contactsGroup"}));
    // The indexed checks below need three groups. A fatal failure leaves only this helper, and the
    // calling test continues.
    ASSERT_EQ(bar.GroupCount(), 3);
    EXPECT_EQ(bar.GetGroup(0)->Caption(), "Mail");
    EXPECT_EQ(bar.GetGroup(1)->Caption(), "Calendar");
    EXPECT_EQ(bar.GetGroup(2)->Caption(), "Contacts");
    EXPECT_EQ(Captions(*bar.GetGroup(0)), (std::vector<std::string>{"Inbox", "Sent", "Drafts"}));
    EXPECT_EQ(Captions(*bar.GetGroup(1)), (std::vector<std::string>{"Today", "Week", "Month", "Year"}));
    EXPECT_EQ(Captions(*bar.GetGroup(2)), (std::vector<std::string>{"People"}));
    EXPECT_EQ(ButtonNames(*bar.GetGroup(1)),
              (std::vector<std::string>{"todayButton", "weekButton", "monthButton", "yearButton"}));
    EXPECT_EQ(bar.GetGroup(1)->GetButton(3)->ImageIndex(), 4);
    // The second group is expanded although the first one joined earlier, so this holds only if
    // the stored name was applied.
    EXPECT_EQ(bar.ActiveGroup(), bar.GetGroup(1));
    EXPECT_EQ(bar.Color(), vcl::clTeal);
}

TEST(DesignerUiFile, LoadsThroughQUiLoaderIntoAWorkingBar) {
    std::unique_ptr<QWidget> form = LoadExample();
    ASSERT_NE(form, nullptr);
    form->show();
    auto* bar = dynamic_cast<TOmbrel*>(form->findChild<QWidget*>("sideBar"));
    ASSERT_NE(bar, nullptr);
    ExpectTheExampleBar(*bar);

    // Laid out around the stored expanded group: headers of 20, the expanded one taking the
    // rest of the 320 pixels; Qt shows each group where the bar put it.
    EXPECT_EQ(bar->Width(), 120);
    EXPECT_EQ(bar->Height(), 320);
    // The first header starts at 2 and ends at 22. The expanded group gets 320 - 2 * 2 - 2 * 20 =
    // 276 and ends at 298, where the last header starts; that ends at 318, leaving 2 at the
    // bottom.
    const int tops[] = {2, 22, 298}, heights[] = {20, 276, 20};
    for (int i = 0; i < 3; ++i) {
        TOmbrelGroup* g = bar->GetGroup(i);
        EXPECT_EQ(g->Top(), tops[i]) << i;
        EXPECT_EQ(g->Height(), heights[i]) << i;
        EXPECT_EQ(g->geometry(), QRect(g->Left(), g->Top(), g->Width(), g->Height())) << i;
    }

    // A press on a collapsed header expands that group.
    TOmbrelGroup* contacts = bar->GetGroup(2);
    // The point is in the group's own coordinates, and y = 5 lies within its 20-pixel header.
    contacts->Perform(vcl::WM_LBUTTONDOWN, 0, vcl::PackPoint(10, 5));
    contacts->Perform(vcl::WM_LBUTTONUP, 0, vcl::PackPoint(10, 5));
    EXPECT_EQ(bar->ActiveGroup(), contacts);
    // Two collapsed headers now stand above it: 2 + 20 + 20 = 42.
    EXPECT_EQ(contacts->Top(), 42);
}

TEST(DesignerUiFile, DesignerReadsItBack) {
    QFile file(ExampleFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TDesigner d;
    QDesignerFormWindowInterface* fw = d.NewForm(QString::fromUtf8(file.readAll()));
    auto* bar = dynamic_cast<TOmbrel*>(fw->mainContainer()->findChild<QWidget*>("sideBar"));
    ASSERT_NE(bar, nullptr);
    ExpectTheExampleBar(*bar);
    EXPECT_TRUE(fw->isManaged(bar->GetGroup(2)->GetButton(0)));
    QDesignerPropertySheetExtension* sheet = d.Sheet(bar->GetGroup(0));
    // Designer writes out only properties marked as changed, so a caption read from the file must
    // carry the mark to be stored again.
    EXPECT_TRUE(sheet->isChanged(sheet->indexOf("Caption")));
    // Stored again with what it read.
    const QString stored = fw->contents();
    EXPECT_TRUE(stored.contains("<string>calendarGroup</string>"));
    EXPECT_TRUE(stored.contains("<string>clTeal</string>"));
    // Three, four and one buttons in the groups make 8.
    EXPECT_EQ(stored.count("<widget class=\"TOmbrelButton\""), 8);
}

}  // namespace

#endif
