#include "app/VirtualKeyboardDemo.h"

#include <QRandomGenerator>
#include <chrono>

namespace quellmark {

VirtualKeyboardDemo::VirtualKeyboardDemo(QObject* parent) : QObject(parent) {
  keyboard_.SetClickCount(kInitialClicks);
  connect(&typing_, &QTimer::timeout, this, [this] {
    keyboard_.AddClicks(QRandomGenerator::global()->bounded(1, 6));
    emit clicksCounted();
  });
  typing_.start(std::chrono::seconds(1));
}

}  // namespace quellmark
