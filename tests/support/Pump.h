#pragma once

#include <QApplication>
#include <QCoreApplication>

namespace testing_support {

// Delivers what is posted (update requests among it) and lets the event loop run once.
inline void Pump() {
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
}

}  // namespace testing_support
