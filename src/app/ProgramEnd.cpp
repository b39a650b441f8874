#include "app/ProgramEnd.h"

#include "app/CQuellmarkDlg.h"
#include "app/TerminationSignals.h"
#include "app/controller/KeyboardController.h"

namespace quellmark {

void ConnectProgramEnd(TerminationSignals& termination, CQuellmarkDlg& mainWindow,
                       KeyboardController& controller, std::function<void()> endProgram) {
  QObject::connect(&termination, &TerminationSignals::terminationRequested, &mainWindow,
                   &QWidget::close);
  // Queued: the windows close first, in the slots that hear of the close directly.
  QObject::connect(&controller, &KeyboardController::closed, &controller, std::move(endProgram),
                   Qt::QueuedConnection);
}

}  // namespace quellmark
