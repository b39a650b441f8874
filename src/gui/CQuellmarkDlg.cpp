// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/CQuellmarkDlg.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QSlider>
#include <algorithm>
#include <optional>

#include "gui/BrandColours.h"
#include "gui/CellHeightFont.h"
#include "gui/ClickLimit.h"
#include "gui/FlatButtonPainter.h"
#include "gui/GaugePainter.h"
#include "gui/Prompts.h"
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

void SetTextColour(QLabel& label, const QColor& colour) {
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, colour);
  label.setPalette(palette);
}

void ShowOutcomeMessage(Prompts& prompts, QWidget* owner, const TransferOutcome& outcome) {
  if (const std::optional<TranslatableText> message = OutcomeMessage(outcome.end)) {
    prompts.ShowMessage(owner, message->Translated());
    return;
  }
  // A transfer cut off in the middle may leave the keyboard half written: the user must know.
  switch (outcome.end) {
    case TransferEnd::kSendFailed:
    case TransferEnd::kKeyboardGone:
    case TransferEnd::kNoBlockAnswer:
      prompts.ShowMessage(
          owner,
          CQuellmarkDlg::tr("The transfer stopped: %1").arg(DescribeOutcome(outcome).Translated()));
      break;
    case TransferEnd::kCopyFailed:
    case TransferEnd::kBusy:
      prompts.ShowMessage(owner, CQuellmarkDlg::tr("The transfer did not start: %1")
                                     .arg(DescribeOutcome(outcome).Translated()));
      break;
    default:
      break;
  }
}

}  // namespace

CQuellmarkDlg::CQuellmarkDlg(KeyboardController& controller, Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_controller(controller), m_prompts(prompts) {
  BuildDialog(*this, MainDialogTemplate());
  m_gauge = FindControl<OwnerDrawButton>(*this, kIdcGauge);
  m_resetButton = FindControl<OwnerDrawButton>(*this, kIdcReset);
  m_advanceButton = FindControl<OwnerDrawButton>(*this, kIdcAdvance);
  m_exitButton = FindControl<OwnerDrawButton>(*this, kIdcExit);
  m_limitSlider = FindControl<QSlider>(*this, kIdcLimitSlider);
  m_limitValue = FindControl<QLabel>(*this, kIdcLimitValue);
  m_limitCaption = FindControl<QLabel>(*this, kIdcLimitCaption);
  m_pFirmwareDlg = std::make_unique<CFirmware>(m_controller, m_prompts, this);
  OnInitDialog();
}

CQuellmarkDlg::~CQuellmarkDlg() = default;

void CQuellmarkDlg::OnInitDialog() {
  m_limitCaption->setFont(FontWithCellHeight(QStringLiteral("Arial"), kCaptionFontPixels));
  m_limitValue->setFont(FontWithCellHeight(QStringLiteral("Arial"), kValueFontPixels));
  SetTextColour(*m_limitCaption, kCaptionGrey);
  SetTextColour(*m_limitValue, kBrandCyan);
  // The caption takes two lines; where the dialog font makes its place too short for them, it
  // grows into the margin below rather than cut the second line off.
  const int captionHeight = std::min(m_limitCaption->heightForWidth(m_limitCaption->width()),
                                     height() - m_limitCaption->y());
  if (captionHeight > m_limitCaption->height())
    m_limitCaption->resize(m_limitCaption->width(), captionHeight);
  // A neutral groove: the style's accent fill would read as part of the limit.
  QPalette sliderPalette = m_limitSlider->palette();
  sliderPalette.setColor(QPalette::Highlight, kInactiveGrey);
  m_limitSlider->setPalette(sliderPalette);
  setWindowIcon(ApplicationIcon());

  for (OwnerDrawButton* control : {m_gauge, m_resetButton, m_advanceButton, m_exitButton}) {
    control->SetDrawHandler(
        [this](OwnerDrawButton& button, QPainter& painter) { OnDrawItem(button, painter); });
  }
  connect(m_resetButton, &QAbstractButton::clicked, this, &CQuellmarkDlg::OnResetClicked);
  connect(m_advanceButton, &QAbstractButton::clicked, this, &CQuellmarkDlg::OnAdvanceClicked);
  connect(m_exitButton, &QAbstractButton::clicked, this, &CQuellmarkDlg::OnExitClicked);

  m_limitSlider->setRange(kLimitSliderMinimum, kLimitSliderMaximum);
  m_limitSlider->setValue(kLimitSliderMaximum);
  m_clickLimit = ClickLimitForPosition(m_limitSlider->value());
  m_limitValue->setText(FormatThousands(static_cast<std::int64_t>(m_clickLimit)));
  connect(m_limitSlider, &QSlider::valueChanged, this, &CQuellmarkDlg::OnLimitChanged);

  const bool connected = m_controller.IsConnected();
  SetDeviceButtonsEnabled(connected);
  connect(&m_controller, &KeyboardController::clickCountChanged, m_gauge,
          qOverload<>(&QWidget::update));
  connect(&m_controller, &KeyboardController::keyboardNoticeChanged, m_gauge,
          qOverload<>(&QWidget::update));
  connect(&m_controller, &KeyboardController::connectionChanged, this,
          &CQuellmarkDlg::SetDeviceButtonsEnabled);
  connect(&m_controller, &KeyboardController::transferEnded, this, &CQuellmarkDlg::OnTransferEnded);
  connect(&m_controller, &KeyboardController::closed, this, &CQuellmarkDlg::OnControllerClosed);
}

void CQuellmarkDlg::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  if (!m_painted) {
    m_painted = true;
    qCDebug(lcApp, "Main window painted");
  }
}

void CQuellmarkDlg::OnDrawItem(OwnerDrawButton& control, QPainter& painter) {
  const bool pressed = control.isDown();
  const bool disabled = !control.isEnabled();
  switch (control.controlId()) {
    case kIdcGauge: {
      PaintGauge(painter, control.size(), clickCount(), m_clickLimit, m_controller.keyboardNotice(),
                 ReadableRed(kResetRed, palette().color(QPalette::Window)));
      // What the ring shows, for screen readers; set where it is drawn so it never lags.
      const QString description =
          !m_controller.keyboardNotice().isEmpty()
              ? m_controller.keyboardNotice()
              : tr("%1 of %2 clicks before locking")
                    .arg(FormatClickCount(clickCount()),
                         FormatThousands(static_cast<std::int64_t>(m_clickLimit)));
      if (control.accessibleDescription() != description) {
        control.setAccessibleDescription(description);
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
  m_limitValue->setText(FormatThousands(static_cast<std::int64_t>(limit)));
  m_gauge->update();
}

void CQuellmarkDlg::SetDeviceButtonsEnabled(bool enabled) {
  for (OwnerDrawButton* button : {m_resetButton, m_advanceButton, m_exitButton})
    button->setEnabled(enabled);
}

void CQuellmarkDlg::OnResetClicked() {
  m_controller.ResetClickCount();
}

void CQuellmarkDlg::OnAdvanceClicked() {
  if (m_controller.IsClosing() || m_pFirmwareDlg->isVisible()) return;
  m_prompts.AskYesNo(this, tr("Advance"),
                     tr("Do you want to upgrade the firmware,\nor change the layout?"),
                     [window = QPointer<CQuellmarkDlg>(this)](bool yes) {
                       if (!yes || !window || window->m_controller.IsClosing()) return;
                       if (!window->m_pFirmwareDlg->isVisible())
                         window->m_pFirmwareDlg->OpenAndReadVersions();
                     });
}

void CQuellmarkDlg::OnTransferEnded(TransferKind kind, const TransferOutcome& outcome) {
  // A transfer that a close cut short leaves the close to go on; it needs no message.
  if (m_controller.IsClosing()) return;
  if (outcome.Completed()) {
    ShowCompletionAndClose();
    return;
  }
  if (kind == TransferKind::kLayout && outcome.end == TransferEnd::kWriteFailed) {
    m_prompts.ShowMessage(this, tr("Cannot write %1: %2")
                                    .arg(QString::fromUtf8(kLayoutConfigFileName),
                                         QString::fromStdString(outcome.detail)));
    return;
  }
  ShowOutcomeMessage(m_prompts, this, outcome);
}

void CQuellmarkDlg::ShowCompletionAndClose() {
  // On top of the topmost window: the layout dialog of a layout upload stays open under it and
  // ends after it.
  QPointer<CLayout> layout = m_pFirmwareDlg->layoutDialog();
  QWidget* owner = layout                        ? static_cast<QWidget*>(layout.data())
                   : m_pFirmwareDlg->isVisible() ? static_cast<QWidget*>(m_pFirmwareDlg.get())
                                                 : this;
  auto* exitDialog =
      new CExit(CExit::kCountdownSeconds, m_controller.timings().update.countdownTick, owner);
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
  m_controller.Close();
}

void CQuellmarkDlg::reject() {
  // The window closes once the keyboard has had its close command (OnControllerClosed).
  m_controller.Close();
}

void CQuellmarkDlg::OnControllerClosed() {
  m_pFirmwareDlg->close();
  QDialog::done(QDialog::Rejected);
}

}  // namespace quellmark
