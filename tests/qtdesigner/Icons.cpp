// The bar's icons in Designer: the example form names them from its resource file (the bar's
// Icons pixmap); Designer shows them in the design view and in Preview, resets and restores
// them as commands of the form, and saves them as it read them.

#ifndef OMBREL_NO_DESIGNER_PLUGIN

#include <gtest/gtest.h>

#include <QFile>
#include <QPixmap>
#include <QUiLoader>
#include <memory>

#include "DesignerSupport.h"

using namespace designer_support;
using ombrel::TOmbrel;

namespace {

const QString ExampleFile = QStringLiteral(OMBREL_DESIGNER_EXAMPLES "/sidebar.ui");
const QString StoredStrip = QStringLiteral("<pixmap resource=\"icons.qrc\">:/sidebar/icons.png</pixmap>");

// A form window that opened the file, as File > Open does: its resource files are found next
// to it.
class TOpenedForm {
public:
    explicit TOpenedForm(TDesigner& d, const QString& contents) : FManager(d.Core->formWindowManager()) {
        Form = FManager->createFormWindow(nullptr);
        Form->setFileName(ExampleFile);
        EXPECT_TRUE(Form->setContents(contents));
        FManager->setActiveFormWindow(Form);
        Bar = dynamic_cast<TOmbrel*>(Form->mainContainer()->findChild<QWidget*>("sideBar"));
    }
    ~TOpenedForm() {
        FManager->setActiveFormWindow(nullptr);
        FManager->removeFormWindow(Form);
        delete Form;
    }
    TOpenedForm(const TOpenedForm&) = delete;
    TOpenedForm& operator=(const TOpenedForm&) = delete;

    QDesignerFormWindowInterface* Form = nullptr;
    TOmbrel* Bar = nullptr;

private:
    QDesignerFormWindowManagerInterface* FManager;
};

QString ExampleText() {
    QFile file(ExampleFile);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

void ExpectTheExampleIcons(const TOmbrel* bar) {
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->IconList(), nullptr) << "the design view shows no icons";
    EXPECT_EQ(bar->Images(), bar->IconList());
    EXPECT_EQ(bar->IconList()->Count(), 18);
    EXPECT_EQ(bar->IconList()->Width(), 32);
}

TEST(DesignerIcons, TheFormsStripShowsIsResetAndRestoredAndIsSavedAsRead) {
    TDesigner d;
    TOpenedForm opened(d, ExampleText());
    ExpectTheExampleIcons(opened.Bar);
    QDesignerPropertySheetExtension* sheet = d.Sheet(opened.Bar);
    const int index = sheet->indexOf(QStringLiteral("Icons"));
    ASSERT_GE(index, 0) << "the property editor does not offer Icons";
    EXPECT_TRUE(sheet->isChanged(index));
    EXPECT_EQ(sheet->property(index).typeName(), std::string("qdesigner_internal::PropertySheetPixmapValue"))
        << "Designer does not treat Icons as a pixmap it chooses from resources or files";
    const QString stored = opened.Form->contents();
    EXPECT_TRUE(stored.contains(StoredStrip));
    EXPECT_TRUE(stored.contains(QStringLiteral("<include location=\"icons.qrc\"/>")));

    // The property editor's reset: one command of the form.
    opened.Form->cursor()->resetWidgetProperty(opened.Bar, QStringLiteral("Icons"));
    EXPECT_EQ(opened.Bar->Images(), nullptr);
    EXPECT_FALSE(opened.Form->contents().contains(QStringLiteral("\"Icons\"")));
    opened.Form->commandHistory()->undo();
    ExpectTheExampleIcons(opened.Bar);
    EXPECT_TRUE(opened.Form->contents().contains(StoredStrip));
    opened.Form->commandHistory()->redo();
    EXPECT_EQ(opened.Bar->Images(), nullptr);
    opened.Form->commandHistory()->undo();

    // Reopened from what it saved.
    TOpenedForm reopened(d, opened.Form->contents());
    ExpectTheExampleIcons(reopened.Bar);
    EXPECT_TRUE(reopened.Form->contents().contains(StoredStrip));
}

// Preview builds the form anew from what Designer holds; its bar shows the icons as the
// design view does.
TEST(DesignerIcons, PreviewShowsTheIconsOfTheDesignView) {
    TDesigner d;
    TOpenedForm opened(d, ExampleText());
    ASSERT_NE(opened.Bar, nullptr);
    const QImage preview = d.Core->formWindowManager()->createPreviewPixmap().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(preview.isNull());
    const QImage withIcons = preview.copy(0, 0, 120, 320);

    opened.Form->cursor()->resetWidgetProperty(opened.Bar, QStringLiteral("Icons"));
    const QImage withoutIcons =
        d.Core->formWindowManager()->createPreviewPixmap().toImage().convertToFormat(QImage::Format_RGB32).copy(0, 0, 120,
                                                                                                             320);
    EXPECT_FALSE(withIcons == withoutIcons) << "Preview shows no icons";
    opened.Form->commandHistory()->undo();
    const QImage again =
        d.Core->formWindowManager()->createPreviewPixmap().toImage().convertToFormat(QImage::Format_RGB32).copy(0, 0, 120,
                                                                                                             320);
    EXPECT_TRUE(again == withIcons);
}

}  // namespace

#endif
