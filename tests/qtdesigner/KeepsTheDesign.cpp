// What a user designs is what Designer saves: the order seen after deletes, undos and drags,
// hidden controls, colours typed in the property editor.

#ifndef OMBREL_NO_DESIGNER_PLUGIN

#include <gtest/gtest.h>

#include <QBuffer>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QUiLoader>
#include <QtDebug>
#include <memory>

#include "DesignerSupport.h"
#include "ombrel/control/OmbrelScroll.h"

using namespace designer_support;
using ombrel::TOmbrel;
using ombrel::TOmbrelButton;
using ombrel::TOmbrelGroup;

namespace {

class DesignedBar : public ::testing::Test {
protected:
    void SetUp() override {
        Bar = D.DropBar();
        ASSERT_NE(Bar, nullptr);
        for (int i = 0; i < 3; ++i) D.Run(Bar, "Add Group");
        First = Bar->GetGroup(0);
        for (int i = 0; i < 3; ++i) D.Run(First, "Add Button");
        ASSERT_EQ(First->ButtonCount(), 3);
    }

    // The bar as a reopened file shows it.
    TOmbrel* Reopened() {
        QDesignerFormWindowInterface* again = D.NewForm(D.Form->contents());
        return dynamic_cast<TOmbrel*>(again->mainContainer()->findChild<QWidget*>("ombrel"));
    }

    void Delete(QWidget* w) {
        D.Form->clearSelection(false);
        D.Form->selectWidget(w, true);
        D.Core->formWindowManager()->action(QDesignerFormWindowManagerInterface::DeleteAction)->trigger();
    }

    // A button dragged to another slot: Designer sets its geometry as one command.
    void Drag(TOmbrelButton* button, int top) {
        QRect r = button->geometry();
        r.moveTop(top);
        D.Form->cursor()->setWidgetProperty(button, "geometry", r);
    }

    TDesigner D;
    TOmbrel* Bar = nullptr;
    TOmbrelGroup* First = nullptr;
};

TEST_F(DesignedBar, DeleteAndUndoSavesTheOrderSeen) {
    Delete(Bar->GetGroup(1));
    D.Form->commandHistory()->undo();
    const std::vector<std::string> seen{"ombrelGroup", "ombrelGroup_3", "ombrelGroup_2"};
    ASSERT_EQ(GroupNames(*Bar), seen);
    TOmbrel* again = Reopened();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(GroupNames(*again), seen);
}

TEST_F(DesignedBar, ADraggedButtonIsSavedWhereItShowsAndItsUndoAndRedoShow) {
    const std::vector<std::string> created{"ombrelButton", "ombrelButton_2", "ombrelButton_3"};
    const std::vector<std::string> dragged{"ombrelButton_2", "ombrelButton_3", "ombrelButton"};
    // Shown, as in Designer: Qt tells a hidden widget of a move only once it shows.
    Bar->window()->show();
    TOmbrelButton* moved = First->GetButton(0);
    Drag(moved, First->GetButton(2)->Top() + 10);
    ASSERT_EQ(ButtonNames(*First), dragged);
    {
        TOmbrel* again = Reopened();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(ButtonNames(*again->GetGroup(0)), dragged);
    }
    const int draggedTop = moved->Top();

    D.Form->commandHistory()->undo();
    EXPECT_EQ(ButtonNames(*First), created);
    EXPECT_LT(moved->Top(), First->GetButton(1)->Top());
    {
        TOmbrel* again = Reopened();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(ButtonNames(*again->GetGroup(0)), created);
    }

    D.Form->commandHistory()->redo();
    EXPECT_EQ(ButtonNames(*First), dragged);
    EXPECT_EQ(moved->Top(), draggedTop);
}

TEST_F(DesignedBar, AHiddenBarStaysInTheDesignViewAndLoadsHidden) {
    D.Form->cursor()->setWidgetProperty(Bar, "Visible", false);
    EXPECT_FALSE(Bar->isHidden());
    EXPECT_FALSE(Bar->property("Visible").toBool());
    const QString stored = D.Form->contents();

    QUiLoader loader;
    loader.clearPluginPaths();
    loader.addPluginPath(PluginFolder());
    QByteArray bytes = stored.toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<QWidget> form(loader.load(&buffer));
    ASSERT_NE(form, nullptr) << loader.errorString().toStdString();
    auto* loaded = dynamic_cast<TOmbrel*>(form->findChild<QWidget*>("ombrel"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->isHidden());

    TOmbrel* again = Reopened();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isHidden());
    EXPECT_FALSE(again->property("Visible").toBool());
}

// Messages the plugin prints while a test runs.
std::vector<std::string>* Printed = nullptr;
void Collect(QtMsgType, const QMessageLogContext&, const QString& text) { Printed->push_back(text.toStdString()); }

TEST_F(DesignedBar, TypingAColourNameWarnsOnlyOfWhatCanBeNoColour) {
    std::vector<std::string> printed;
    Printed = &printed;
    const QtMessageHandler previous = qInstallMessageHandler(Collect);
    for (const char* typed : {"c", "cl", "clT", "clTe", "clTea", "clTeal"}) Bar->setProperty("Color", QString(typed));
    const std::vector<std::string> whileTyping = printed;
    Bar->setProperty("Color", QStringLiteral("clTealx"));
    qInstallMessageHandler(previous);
    Printed = nullptr;
    EXPECT_TRUE(whileTyping.empty()) << whileTyping.front();
    EXPECT_EQ(printed.size(), 1u);
    EXPECT_EQ(Bar->Color(), vcl::clTeal);
}

// The arrows claim design-time clicks; Designer passes clicks through to such widgets and
// keeps all others (a group, a button) for selecting and dragging.
TEST_F(DesignedBar, TheArrowsScrollInTheDesignViewAndTheRestStaysDesignersOwn) {
    QDesignerWidgetFactoryInterface* factory = D.Core->widgetFactory();
    EXPECT_TRUE(factory->isPassiveInteractor(First->ScrollDownArrow()));
    EXPECT_TRUE(factory->isPassiveInteractor(First->ScrollUpArrow()));
    EXPECT_FALSE(factory->isPassiveInteractor(First));
    EXPECT_FALSE(factory->isPassiveInteractor(First->GetButton(0)));
    EXPECT_FALSE(factory->isPassiveInteractor(Bar));
    // A click on the shown form reaches the arrow through Designer's event handling.
    Bar->window()->show();
    QWidget* down = First->ScrollDownArrow();
    ASSERT_FALSE(down->isHidden());
    const QPoint at(down->width() / 2, down->height() / 2);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, at, down->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(down, &click);
    }
    EXPECT_EQ(First->TopIndex(), 1);
    // Also for a group that Designer reads from a file.
    TOmbrel* again = Reopened();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(factory->isPassiveInteractor(again->GetGroup(0)->ScrollDownArrow()));
}

}  // namespace

#endif
