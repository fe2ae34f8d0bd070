// An application that uses the installed package's Qt side: a Designer form compiled by uic
// against the installed headers, and the same file read by the installed .ui loader.

#include <ombrel/UiForms.h>
#include <ombrel/uiloader/UiLoader.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "ui_sidebar.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    int failures = 0;
    const auto check = [&](bool ok, const char* what) {
        std::printf("%s: %s\n", ok ? "ok  " : "FAIL", what);
        if (!ok) ++failures;
    };

    QWidget compiled;
    Ui::SidebarForm ui;
    ui.setupUi(&compiled);
    check(ui.sideBar->GroupCount() == 3 && ui.sideBar->ActiveGroup() == ui.calendarGroup,
          "uic: the bar lists its groups and expands the stored one");

    ombrel::TUiLoader loader;
    std::unique_ptr<QWidget> loaded(loader.Load(QStringLiteral(SIDEBAR_UI)));
    auto* bar = loaded ? loaded->findChild<ombrel::TOmbrel*>("sideBar") : nullptr;
    check(bar && bar->GroupCount() == 3 && bar->ActiveGroup() == bar->GetGroup(1),
          "loader: the same bar, without the Designer plugin");
    std::printf("%s\n", failures ? "installed Qt side: FAILED" : "installed Qt side: ok");
    return failures ? 1 : 0;
}
