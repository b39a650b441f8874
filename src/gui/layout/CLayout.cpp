// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/layout/CLayout.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QShortcut>
#include <utility>

#include "gui/Prompts.h"
#include "gui/layout/GridKeyNavigation.h"
#include "gui/layout/HeldKeyOverlay.h"
#include "gui/layout/KeyAccessibleName.h"
#include "gui/layout/LayoutKeyGrid.h"
#include "gui/layout/ShiftKeyArrangement.h"
#include "layout/AppSettings.h"
#include "layout/AssignmentPacking.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutConfigFile.h"
#include "layout/LayoutFileBytes.h"
#include "layout/LayoutFileReading.h"
#include "layout/UsbName.h"
#include "res/DialogBuilder.h"
#include "res/LayoutDialogTemplate.h"

namespace quellmark {
namespace {

Q_LOGGING_CATEGORY(layoutLog, "quellmark.layout")

QString FromU16(std::u16string_view text) {
  return QString::fromStdU16String(std::u16string(text));
}

QString Legend(int layout, KeySlot slot) {
  return FromU16(LayoutCatalogue::Legend(layout, slot));
}

// The picture of a layout by its bare name from the current directory; a copy that is not
// started from the pictures' folder finds them beside the program or where they are installed.
QString PicturePath(const QString& fileName) {
  if (QFileInfo::exists(fileName)) return fileName;
  const QDir program(QCoreApplication::applicationDirPath());
  for (const QString& candidate :
       {program.filePath(fileName),
        program.filePath(QStringLiteral("../share/quellmark/") + fileName)}) {
    if (QFileInfo::exists(candidate)) return QDir::cleanPath(candidate);
  }
  return fileName;
}

}  // namespace

CLayout::CLayout(Context context, QWidget* parent)
    : QDialog(parent), m_context(std::move(context)) {
  BuildDialog(*this, LayoutDialogTemplate(KeyGridControls(KeyGrid::kModel),
                                          KeyGridControls(KeyGrid::kCustom)));
  m_fullHeight = height();
  FindControls();
  ConnectHandlers();

  // The base initialisation: the first key of each grid selected, both boxes clear.
  SelectKey(m_modelKeys, 0);
  SelectKey(m_customKeys, 0);
  ApplyHeight();

  m_editor.Open(LayoutCatalogue::DefaultLayout());
  m_layoutCount = LayoutCatalogue::LayoutCount();
  for (int layout = 0; layout < m_layoutCount; ++layout)
    m_layoutCombo->addItem(FromU16(LayoutCatalogue::Name(layout)));
  m_startUpProblem = LoadLastConfig(true);
  m_layoutCombo->setFocus(Qt::OtherFocusReason);
}

CLayout::~CLayout() = default;

void CLayout::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (m_startUpProblem.isEmpty()) return;
  // Queued, so the message stands over the window rather than before it.
  QMetaObject::invokeMethod(
      this,
      [this, problem = std::exchange(m_startUpProblem, QString())] {
        m_context.prompts.ShowMessage(this, problem);
      },
      Qt::QueuedConnection);
}

void CLayout::FindControls() {
  m_layoutCombo = FindControl<QComboBox>(*this, kIdcLayoutCombo);
  m_lockFn = FindControl<QCheckBox>(*this, kIdcLockFn);
  m_keyCombination = FindControl<QCheckBox>(*this, kIdcKeyCombination);
  m_assignmentText = FindControl<QPlainTextEdit>(*this, kIdcAssignmentText);
  m_bluetoothName = FindControl<QPlainTextEdit>(*this, kIdcBluetoothName);
  m_usbName = FindControl<QPlainTextEdit>(*this, kIdcUsbName);
  m_assignmentText->setAccessibleName(tr("Codes of the selected Custom key"));
  // Tab goes on to the buttons below rather than stopping in the text.
  m_assignmentText->setTabChangesFocus(true);
  m_layoutCombo->setAccessibleName(tr("Layout"));

  std::vector<QAbstractButton*> model;
  std::vector<QAbstractButton*> custom;
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    const std::size_t index = static_cast<std::size_t>(slot);
    m_modelKeys[index] = FindControl<QAbstractButton>(*this, LayoutCatalogue::ModelControlId(slot));
    m_customKeys[index] =
        FindControl<QAbstractButton>(*this, LayoutCatalogue::CustomControlId(slot));
    model.push_back(m_modelKeys[index]);
    custom.push_back(m_customKeys[index]);
    if (LayoutCatalogue::Kind(slot) == SlotKind::kModifier) {
      m_heldOverlays[index] = new HeldKeyOverlay(m_modelKeys[index]);
    }
  }
  m_modelNavigation = new GridKeyNavigation(std::move(model), this);
  m_customNavigation = new GridKeyNavigation(std::move(custom), this);

  // Everything below the line between the grids is out of reach while the window is collapsed.
  const int divider = m_fullHeight * kLayoutGridDividerY / 414;
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->geometry().top() > divider && child->isEnabled()) m_lowerHalf.push_back(child);
  }
}

void CLayout::ConnectHandlers() {
  connect(m_layoutCombo, &QComboBox::activated, this, &CLayout::OnLayoutChanged);
  const auto onClick = [this](int id, void (CLayout::*handler)()) {
    connect(FindControl<QAbstractButton>(*this, id), &QAbstractButton::clicked, this, handler);
  };
  onClick(kIdcSeeDefaultLayout, &CLayout::OnSeeDefaultLayout);
  onClick(kIdcLayoutOk, &CLayout::OnOkClicked);
  onClick(kIdcUseLastConfig, &CLayout::OnUseLastConfig);
  onClick(kIdcLockFn, &CLayout::OnLockFn);
  onClick(kIdcReload, &CLayout::OnReload);
  onClick(kIdcClearAll, &CLayout::OnClearAll);
  onClick(kIdcClear, &CLayout::OnClear);
  onClick(kIdcKeyCombination, &CLayout::OnKeyCombination);
  onClick(kIdcBack, &CLayout::OnBack);
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    const std::size_t index = static_cast<std::size_t>(slot);
    connect(m_modelKeys[index], &QAbstractButton::clicked, this,
            [this, slot] { OnModelKeyClicked(slot); });
    connect(m_customKeys[index], &QAbstractButton::clicked, this,
            [this, slot] { OnCustomKeyClicked(slot); });
  }
  auto* undo = new QShortcut(QKeySequence::Undo, this);
  connect(undo, &QShortcut::activated, this, &CLayout::OnBack);
}

void CLayout::SelectKey(std::array<QAbstractButton*, kSlotCount>& grid, KeySlot slot) {
  QAbstractButton* key = grid[static_cast<std::size_t>(slot)];
  key->setChecked(true);
  (&grid == &m_modelKeys ? m_modelNavigation : m_customNavigation)->SetTabStop(key);
}

void CLayout::ApplyHeight() {
  const bool expanded = m_lockFn->isChecked();
  m_editor.SetEditingView(expanded);
  setFixedHeight(expanded ? m_fullHeight : m_fullHeight / 2);
  for (QWidget* widget : m_lowerHalf)
    widget->setEnabled(expanded);
}

QString CLayout::LoadLastConfig(bool atStartUp) {
  const QString path =
      QDir(m_context.dataFolder).filePath(QString::fromLatin1(kLayoutConfigFileName));
  const LayoutConfigBytes read = ReadLayoutConfigBytes(path.toStdString());
  const AppSettingsReadResult settings = ReadAppSettings(m_context.dataFolder);
  if (!settings.error.isEmpty()) qCWarning(layoutLog).noquote() << settings.error;
  const int layout = settings.settings.comboSel;

  // Why the file was not loaded. Without a file there is nothing to refuse: the image stays as it
  // is, and the stored layout and the keys the image remaps are shown again.
  QString problem;
  LayoutFileRead checked;
  if (read.status == LayoutConfigBytes::Status::kFailed) {
    problem =
        tr("The last configuration could not be read: %1").arg(QString::fromStdString(read.error));
  } else if (read.status == LayoutConfigBytes::Status::kMissing) {
    if (!atStartUp) qCInfo(layoutLog).noquote() << "No last configuration in" << path;
  } else {
    checked = ReadLayoutDocument(read.bytes, layout, static_cast<std::size_t>(read.fileSize));
    if (!checked) {
      problem =
          tr("The last configuration %1 is damaged: %2.").arg(path, checked.reason.Translated());
    }
  }
  if (!problem.isEmpty()) {
    qCWarning(layoutLog).noquote() << problem;
    // Nothing of it is shown, and nothing of it can be uploaded by OK.
    if (!atStartUp) return tr("%1 The keys were left as they were.").arg(problem);
  } else if (checked) {
    m_editor.LoadBytes(checked.document->image);
  }

  m_bluetoothName->setPlainText(QString::fromStdU16String(m_editor.BluetoothName()));
  m_usbName->setPlainText(settings.settings.usbName);
  m_layoutCombo->setCurrentIndex(layout);
  m_editor.RestoreAssignments(layout);
  ShowLayoutChange();
  if (problem.isEmpty()) return {};
  return tr("%1 It was not loaded: %2 is shown with no key remapped.")
      .arg(problem, FromU16(LayoutCatalogue::Name(layout)));
}

void CLayout::ShowLayoutChange() {
  SelectKey(m_customKeys, 0);
  SelectKey(m_modelKeys, 0);
  m_keyCombination->setChecked(false);
  const int layout = m_editor.Layout();
  ArrangeShiftKeys(*this, LayoutCatalogue::IsAnsiLayout(layout));
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    QAbstractButton* model = m_modelKeys[static_cast<std::size_t>(slot)];
    model->setText(Legend(layout, slot));
    model->setAccessibleName(KeyAccessibleName(true, slot, model->text(), m_editor.Held(slot)));
    ShowCustomText(slot);
  }
  ShowSelectedText();
}

void CLayout::ShowCustomText(KeySlot key) {
  QAbstractButton* custom = m_customKeys[static_cast<std::size_t>(key)];
  custom->setText(FromU16(m_editor.CustomButtonText(key)));
  custom->setAccessibleName(KeyAccessibleName(false, key, custom->text(), false));
}

void CLayout::ShowSelectedText() {
  m_assignmentText->setPlainText(FromU16(m_editor.Text(m_editor.CustomSelection())));
}

void CLayout::ShowHeld() {
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    HeldKeyOverlay* overlay = m_heldOverlays[static_cast<std::size_t>(slot)];
    if (overlay == nullptr) continue;
    const bool held = m_editor.Held(slot);
    overlay->setVisible(held);
    QAbstractButton* model = m_modelKeys[static_cast<std::size_t>(slot)];
    model->setAccessibleName(KeyAccessibleName(true, slot, model->text(), held));
  }
}

void CLayout::OnLayoutChanged() {
  // Choosing the layout already selected is no change: the edits stay.
  if (m_layoutCombo->currentIndex() == m_editor.Layout()) return;
  m_editor.ChangeLayout(m_layoutCombo->currentIndex());
  ShowLayoutChange();
}

void CLayout::OnSeeDefaultLayout() {
  const QString picture = FromU16(LayoutCatalogue::PictureFile(m_layoutCombo->currentIndex()));
  if (!m_context.prompts.OpenWithDesktop(PicturePath(picture))) {
    m_context.prompts.ShowMessage(this, tr("The picture %1 could not be opened.").arg(picture));
  }
}

void CLayout::OnOkClicked() {
  const PackResult packed = m_editor.Pack();
  if (!packed) {
    m_context.prompts.ShowMessage(this, DescribePackResult(packed).Translated());
    return;
  }
  m_editor.SetBluetoothName(m_bluetoothName->toPlainText().toStdU16String());
  const QString usbName = m_usbName->toPlainText();
  m_editor.SetUsbName(usbName.toStdU16String());

  const IniWriteResult written = WriteAppSettings(
      m_context.dataFolder,
      {usbName.left(AppSettings::kUsbNameWriteLimit), m_layoutCombo->currentIndex()});
  if (!written) {
    m_context.prompts.ShowMessage(this,
                                  tr("The settings could not be saved: %1").arg(written.error));
  }
  // The dialog ends when the upload has: a second OK, Esc or the close box cannot cut it short.
  if (m_context.upload && m_context.upload(m_editor.Document().usbName, m_editor.Image())) {
    m_uploading = true;
    setEnabled(false);
    return;
  }
  accept();
}

void CLayout::OnUploadCompleted() {
  if (m_uploading) setEnabled(true);
}

void CLayout::OnUploadEnded() {
  if (!m_uploading) return;
  m_uploading = false;
  setEnabled(true);
  accept();
}

void CLayout::reject() {
  if (m_uploading) return;
  QDialog::reject();
}

void CLayout::OnUseLastConfig() {
  const QString problem = LoadLastConfig(false);
  if (!problem.isEmpty()) m_context.prompts.ShowMessage(this, problem);
}

void CLayout::OnLockFn() {
  ApplyHeight();
}

void CLayout::OnReload() {
  m_keyCombination->setChecked(false);
  m_editor.Reload();
  const int layout = m_editor.Layout();
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    m_modelKeys[static_cast<std::size_t>(slot)]->setText(Legend(layout, slot));
    ShowCustomText(slot);
  }
  ShowSelectedText();
}

void CLayout::OnModelKeyClicked(KeySlot slot) {
  const ModelClickResult result = m_editor.ClickModel(slot);
  switch (result.outcome) {
    case ModelClick::kMaximumLength:
      m_context.prompts.ShowMessage(this, tr("Input arrived the maximum length!"));
      return;
    case ModelClick::kAppended:
      ShowCustomText(m_editor.CustomSelection());
      ShowSelectedText();
      ShowHeld();
      return;
    case ModelClick::kEditingViewOff:
    case ModelClick::kNotSelectable:
      return;
  }
}

void CLayout::OnCustomKeyClicked(KeySlot slot) {
  if (!m_editor.ClickCustom(slot)) return;
  ShowHeld();
  ShowSelectedText();
  m_keyCombination->setChecked(m_editor.Combination(slot));
}

void CLayout::OnClearAll() {
  m_editor.ClearAll();
  ShowLayoutChange();
}

void CLayout::OnClear() {
  m_editor.Clear();
  ShowCustomText(m_editor.CustomSelection());
  ShowSelectedText();
}

void CLayout::OnKeyCombination() {
  m_editor.SetCombination(m_keyCombination->isChecked());
}

void CLayout::OnBack() {
  // Ctrl+Z reaches here too; while the editing half is hidden, so is "Back".
  if (!m_editor.EditingView() || !m_editor.Back()) return;
  ShowCustomText(m_editor.CustomSelection());
  ShowSelectedText();
}

}  // namespace quellmark
