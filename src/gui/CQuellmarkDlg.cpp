// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/CQuellmarkDlg.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <utility>

#include "gui/BrandColours.h"
#include "gui/ButtonShortcuts.h"
#include "gui/CellHeightFont.h"
#include "gui/ClickLimit.h"
#include "gui/FlatButtonPainter.h"
#include "gui/FocusRing.h"
#include "gui/GaugeAccessible.h"
#include "gui/GaugeGeometry.h"
#include "gui/GaugePainter.h"
#include "gui/KeepFocus.h"
#include "gui/KeyboardStateText.h"
#include "gui/LimitSliderAccessible.h"
#include "gui/Prompts.h"
#include "gui/SpokenStatus.h"
#include "gui/layout/CLayout.h"
#include "gui/update/CExit.h"
#include "gui/update/CFirmware.h"
#include "layout/LayoutConfigFile.h"
#include "res/ApplicationIcon.h"
#include "res/DialogBuilder.h"
#include "res/MainDialogTemplate.h"
#include "res/OwnerDrawButton.h"
#include "session/AppLog.h"
#include "session/FormatThousands.h"

namespace quellmark {
namespace {

constexpr int kValueFontPixels = 24;
constexpr int kCaptionFontPixels = 20;
constexpr qreal kGaugeFocusRadius = 2;

constexpr ButtonShortcut kMainWindowShortcuts[] = {
    {kIdcReset, QT_TRANSLATE_NOOP3("ButtonShortcut", "Alt+R", "Reset")},
    {kIdcAdvance, QT_TRANSLATE_NOOP3("ButtonShortcut", "Alt+A", "Advance")},
    {kIdcExit, QT_TRANSLATE_NOOP3("ButtonShortcut", "Alt+X", "Exit")},
};

void SetTextColour(QLabel& label, const QColor& colour) {
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, colour);
  label.setPalette(palette);
}

void ShowOutcomeMessage(Prompts& prompts, QWidget* owner, const TransferOutcome& outcome) {
  if (const std::optional<TranslatableText> message = OutcomeMessage(outcome.cause)) {
    prompts.ShowMessage(owner, message->Translated());
    return;
  }
  // A transfer cut off in the middle may leave the keyboard half written: the user must know.
  const EndCause& cause = outcome.cause;
  if (cause == Outcome::kNotSent || cause == Outcome::kConnectionLost ||
      cause == Outcome::kUnplugged ||
      (cause == Outcome::kNoReply && outcome.where.phase == EndPhase::kBlockCheck)) {
    prompts.ShowMessage(
        owner,
        CQuellmarkDlg::tr("The transfer stopped: %1").arg(DescribeOutcome(outcome).Translated()));
  } else if (cause == TransferFault::kCopyFailed || cause == TransferFault::kBusy ||
             cause == TransferFault::kNameNotSet) {
    prompts.ShowMessage(owner, CQuellmarkDlg::tr("The transfer did not start: %1")
                                   .arg(DescribeOutcome(outcome).Translated()));
  }
}

}  // namespace

CQuellmarkDlg::CQuellmarkDlg(KeyboardController& controller, Prompts& prompts, QWidget* parent)
    : QDialog(parent), controller_(controller), prompts_(prompts) {
  BuildDialog(*this, MainDialogTemplate());
  gauge_ = FindControl<OwnerDrawButton>(*this, kIdcGauge);
  MarkAsGauge(*gauge_, {});
  resetButton_ = FindControl<OwnerDrawButton>(*this, kIdcReset);
  advanceButton_ = FindControl<OwnerDrawButton>(*this, kIdcAdvance);
  exitButton_ = FindControl<OwnerDrawButton>(*this, kIdcExit);
  m_limitSlider = FindControl<QSlider>(*this, kIdcLimitSlider);
  // Before anything asks for the slider's accessible interface, so the one made reads the limit.
  InstallLimitSliderAccessibility();
  MarkAsLimitSlider(*m_limitSlider);
  limitValue_ = FindControl<QLabel>(*this, kIdcLimitValue);
  limitCaption_ = FindControl<QLabel>(*this, kIdcLimitCaption);
  m_pFirmwareDlg = std::make_unique<CFirmware>(controller_, prompts_, this);
  spokenStatus_ = std::make_unique<SpokenStatus>();
  OnInitDialog();
}

CQuellmarkDlg::~CQuellmarkDlg() = default;

void CQuellmarkDlg::OnInitDialog() {
  limitCaption_->setFont(FontWithCellHeight(QStringLiteral("Arial"), kCaptionFontPixels));
  limitValue_->setFont(FontWithCellHeight(QStringLiteral("Arial"), kValueFontPixels));
  SetTextColour(*limitCaption_, kCaptionGrey);
  SetTextColour(*limitValue_, kBrandCyan);
  // The caption takes two lines; where the dialog font makes its place too short for them, it
  // grows into the margin below rather than cut the second line off.
  const int captionHeight = std::min(limitCaption_->heightForWidth(limitCaption_->width()),
                                     height() - limitCaption_->y());
  if (captionHeight > limitCaption_->height())
    limitCaption_->resize(limitCaption_->width(), captionHeight);
  // A neutral groove: the style's accent fill would read as part of the limit.
  QPalette sliderPalette = m_limitSlider->palette();
  sliderPalette.setColor(QPalette::Highlight, kInactiveGrey);
  m_limitSlider->setPalette(sliderPalette);
  // A screen reader names the slider by what it sets and reads the limit as its value. The
  // label under it is not its buddy: a screen reader would name the slider by the label.
  m_limitSlider->setAccessibleName(tr("Clicks before locking"));
  // The gauge takes no input, but Tab stops at it so that a screen reader can read the count;
  // it is enabled for that alone. The window opens with the focus on the slider, as before.
  gauge_->setEnabled(true);
  gauge_->setFocusPolicy(Qt::TabFocus);
  m_limitSlider->setFocus(Qt::OtherFocusReason);
  setWindowIcon(ApplicationIcon());

  for (OwnerDrawButton* control : {gauge_, resetButton_, advanceButton_, exitButton_}) {
    control->SetDrawHandler(
        [this](OwnerDrawButton& button, QPainter& painter) { OnDrawItem(button, painter); });
  }
  GiveButtonShortcuts(*this, kMainWindowShortcuts);
  connect(resetButton_, &QAbstractButton::clicked, this, &CQuellmarkDlg::OnResetClicked);
  connect(advanceButton_, &QAbstractButton::clicked, this, &CQuellmarkDlg::OnAdvanceClicked);
  connect(exitButton_, &QAbstractButton::clicked, this, &CQuellmarkDlg::OnExitClicked);

  m_limitSlider->setRange(kLimitSliderMinimum, kLimitSliderMaximum);
  m_limitSlider->setValue(kLimitSliderMaximum);
  m_clickLimit = ClickLimitForPosition(m_limitSlider->value());
  limitValue_->setText(FormatThousands(static_cast<std::int64_t>(m_clickLimit)));
  connect(m_limitSlider, &QSlider::valueChanged, this, &CQuellmarkDlg::OnLimitChanged);

  const bool connected = controller_.IsConnected();
  SetDeviceButtonsEnabled(connected);
  connect(&controller_, &KeyboardController::clickCountChanged, this,
          [this] { RefreshGauge(std::exchange(countAsked_, false)); });
  connect(&controller_, &KeyboardController::keyboardNoticeChanged, this,
          [this] { RefreshGauge(); });
  connect(&controller_, &KeyboardController::connectionChanged, this,
          &CQuellmarkDlg::SetDeviceButtonsEnabled);
  connect(&controller_, &KeyboardController::transferEnded, this, &CQuellmarkDlg::OnTransferEnded);
  connect(&controller_, &KeyboardController::closed, this, &CQuellmarkDlg::OnControllerClosed);
}

void CQuellmarkDlg::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  if (!painted_) {
    painted_ = true;
    qCDebug(lcApp, "Main window painted");
  }
}

void CQuellmarkDlg::OnDrawItem(OwnerDrawButton& control, QPainter& painter) {
  const bool pressed = control.isDown();
  const bool disabled = !control.isEnabled();
  switch (control.controlId()) {
    case kIdcGauge: {
      PaintGauge(painter, control.size(), clickCount(), m_clickLimit, controller_.keyboardNotice(),
                 ReadableRed(kResetRed, palette().color(QPalette::Window)));
      if (control.hasFocus()) {
        // Around the ring's square, in the style's focus colour: the gauge sits on the window's
        // background, as the slider does.
        const int side = ComputeGaugeGeometry(control.size(), 0, 1).side;
        PaintFocusRing(painter, QRect(0, 0, side, side), palette().color(QPalette::Highlight),
                       kGaugeFocusRadius);
      }
      break;
    }
    case kIdcReset:
      PaintFlatButton(painter, control.rect(), FlatButtonFace(kResetRed, pressed, disabled),
                      control.text(), control.font(), control.hasFocus());
      break;
    case kIdcExit:
    case kIdcAdvance:
      PaintFlatButton(painter, control.rect(), FlatButtonFace(kBrandCyan, pressed, disabled),
                      control.text(), control.font(), control.hasFocus());
      break;
    default:
      break;
  }
}

void CQuellmarkDlg::OnLimitChanged(int position) {
  const float limit = ClickLimitForPosition(position);
  if (limit == m_clickLimit) return;
  m_clickLimit = limit;
  // The slider tells its own change: one value event per step.
  limitValue_->setText(FormatThousands(static_cast<std::int64_t>(limit)));
  RefreshGauge();
}

void CQuellmarkDlg::RefreshGauge(bool sayCount) {
  const GaugeReading reading{clickCount(), m_clickLimit, controller_.keyboardNotice(),
                             controller_.IsConnected()};
  const GaugeChange change = UpdateGaugeReading(*gauge_, reading);
  gauge_->update();
  if (change.keyboardState) {
    SayKeyboardState();
  } else if (sayCount || (change.spokenText && gauge_->hasFocus())) {
    // The count is news where the user asked for it (Reset) or is reading it (the gauge has
    // the focus); counted in the background, it is not.
    spokenStatus_->Say(GaugeSpokenText(reading));
  }
}

void CQuellmarkDlg::SayKeyboardState() {
  // Before any window of the program is active nobody hears it: the state is said after the
  // first activation instead (changeEvent).
  if (QApplication::activeWindow() == nullptr) return;
  stateSaid_ = true;
  spokenStatus_->Say(KeyboardStateText(controller_.IsConnected(), controller_.keyboardNotice()));
}

void CQuellmarkDlg::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !isActiveWindow() || activatedBefore_) return;
  activatedBefore_ = true;
  // The window starts with its state, with or without a keyboard, said once: after the window
  // itself, and after a keyboard that is there has had the time to be found, unless its coming
  // has been said by then. (A window description would be read with the window, late enough to
  // read the new state that is then said as well.)
  QTimer::singleShot(kFirstStateDelay, this, [this] {
    if (!stateSaid_) SayKeyboardState();
  });
}

void CQuellmarkDlg::SetDeviceButtonsEnabled(bool enabled) {
  if (enabled) {
    for (OwnerDrawButton* button : {resetButton_, advanceButton_, exitButton_})
      button->setEnabled(true);
  } else {
    // A focus on a button that goes moves to the gauge, which says that the keyboard went.
    DisableKeepingFocus({resetButton_, advanceButton_, exitButton_}, gauge_);
  }
  RefreshGauge();
}

void CQuellmarkDlg::OnResetClicked() {
  // The count that answers the reset is said, wherever the focus is.
  countAsked_ = controller_.IsConnected();
  controller_.ResetClickCount();
}

void CQuellmarkDlg::OnAdvanceClicked() {
  if (controller_.IsClosing() || m_pFirmwareDlg->isVisible()) return;
  prompts_.AskYesNo(this, tr("Advance"),
                    tr("Do you want to upgrade the firmware,\nor change the layout?"),
                    [window = QPointer<CQuellmarkDlg>(this)](bool yes) {
                      if (!yes || !window || window->controller_.IsClosing()) return;
                      if (!window->m_pFirmwareDlg->isVisible())
                        window->m_pFirmwareDlg->OpenAndReadVersions();
                    });
}

void CQuellmarkDlg::OnTransferEnded(TransferKind kind, const TransferOutcome& outcome) {
  // A transfer that a close cut short leaves the close to go on; it needs no message.
  if (controller_.IsClosing()) return;
  if (outcome.Completed()) {
    ShowCompletionAndClose();
    return;
  }
  if (kind == TransferKind::kLayout && outcome.cause == TransferFault::kLayoutNotWritten) {
    prompts_.ShowMessage(this, tr("Cannot write %1: %2")
                                   .arg(QString::fromUtf8(kLayoutConfigFileName),
                                        QString::fromStdString(outcome.detail)));
    return;
  }
  ShowOutcomeMessage(prompts_, this, outcome);
}

void CQuellmarkDlg::ShowCompletionAndClose() {
  // On top of the topmost window: the layout dialog of a layout upload stays open under it and
  // ends after it.
  QPointer<CLayout> layout = m_pFirmwareDlg->layoutDialog();
  QWidget* owner = layout                        ? static_cast<QWidget*>(layout.data())
                   : m_pFirmwareDlg->isVisible() ? static_cast<QWidget*>(m_pFirmwareDlg.get())
                                                 : this;
  auto* exitDialog =
      new CExit(CExit::kCountdownSeconds, controller_.timings().update.countdownTick, owner);
  exitDialog->setAttribute(Qt::WA_DeleteOnClose);
  // However it ends (its button, the countdown, Esc, the close box), the layout dialog ends,
  // then both windows close.
  connect(exitDialog, &QDialog::finished, this, [this, layout] {
    if (layout) layout->OnUploadEnded();
    m_pFirmwareDlg->close();
    close();
  });
  exitDialog->open();
}

void CQuellmarkDlg::OnExitClicked() {
  controller_.Close();
}

void CQuellmarkDlg::reject() {
  // The window closes once the keyboard has had its close command (OnControllerClosed).
  controller_.Close();
}

void CQuellmarkDlg::OnControllerClosed() {
  m_pFirmwareDlg->close();
  QDialog::done(QDialog::Rejected);
}

}  // namespace quellmark
