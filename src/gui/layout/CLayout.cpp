// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/layout/CLayout.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QShortcut>
#include <algorithm>
#include <utility>

#include "gui/ButtonShortcuts.h"
#include "gui/GroupBoxTitle.h"
#include "gui/Prompts.h"
#include "gui/QuietWhileBuilding.h"
#include "gui/SpokenStatus.h"
#include "gui/layout/GridKeyNavigation.h"
#include "gui/layout/HeldKeyOverlay.h"
#include "gui/layout/KeyAccessibleName.h"
#include "gui/layout/KeyButtonAccessible.h"
#include "gui/layout/LayoutComboAccessible.h"
#include "gui/layout/LayoutKeyGrid.h"
#include "gui/layout/ShiftKeyArrangement.h"
#include "gui/layout/SpokenTextAccessible.h"
#include "layout/AppSettings.h"
#include "layout/AssignmentPacking.h"
#include "layout/KeyRecords.h"
#include "layout/LastLayoutConfig.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutConfigFile.h"
#include "layout/LayoutFileBytes.h"
#include "layout/LayoutFileReading.h"
#include "layout/SharedLayoutFile.h"
#include "layout/SharedLayoutImage.h"
#include "layout/UsbName.h"
#include "res/DialogBuilder.h"
#include "res/DialogUnits.h"
#include "res/LayoutDialogTemplate.h"
#include "res/LegendButton.h"

namespace quellmark {
namespace {

Q_LOGGING_CATEGORY(layoutLog, "quellmark.layout")

constexpr KeySlot kLastRowSlot = 67;  // left Ctrl, in the bottom row
constexpr int kFrameRoom = 3;         // pixels kept between the last row and the group's frame

constexpr ButtonShortcut kLayoutDialogShortcuts[] = {
    {kIdcSeeDefaultLayout, QT_TRANSLATE_NOOP3("ButtonShortcut", "Alt+S", "See default layout")},
    {kIdcUseLastConfig, QT_TRANSLATE_NOOP3("ButtonShortcut", "Alt+U", "Use last config")},
    {kIdcLockFn, QT_TRANSLATE_NOOP3("ButtonShortcut", "Alt+F", "Lock Fn")},
    {kIdcLayoutOk, QT_TRANSLATE_NOOP3("ButtonShortcut", "Alt+O", "OK")},
    {kIdcReload, QT_TRANSLATE_NOOP3("ButtonShortcut", "Alt+R", "Reload")},
    {kIdcClearAll, QT_TRANSLATE_NOOP3("ButtonShortcut", "Alt+A", "Clear all")},
    {kIdcClear, QT_TRANSLATE_NOOP3("ButtonShortcut", "Alt+C", "Clear")},
    {kIdcKeyCombination, QT_TRANSLATE_NOOP3("ButtonShortcut", "Alt+K", "Key combination")},
    {kIdcBack, QT_TRANSLATE_NOOP3("ButtonShortcut", "Alt+B", "Back")},
};

QString FromU16(std::u16string_view text) {
  return QString::fromStdU16String(std::u16string(text));
}

// Where Ctrl+S starts: the layout's name as a layout file's.
QString SuggestedLayoutFileName(int layout) {
  return FromU16(LayoutCatalogue::Name(layout)) + QStringLiteral(".json");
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

CLayout::CLayout(Context context, QWidget* parent) : QDialog(parent), context_(std::move(context)) {
  const QuietWhileBuilding quiet(*this);
  BuildDialog(*this, LayoutDialogTemplate(KeyGridControls(KeyGrid::kModel),
                                          KeyGridControls(KeyGrid::kCustom)));
  fullHeight_ = height();
  FindControls();
  spokenStatus_ = std::make_unique<SpokenStatus>();
  ConnectHandlers();

  // The base initialisation: the first key of each grid selected, both boxes clear.
  SelectKey(modelKeys_, 0);
  SelectKey(customKeys_, 0);
  ApplyHeight();

  editor_.Open(LayoutCatalogue::DefaultLayout());
  m_layoutCount = LayoutCatalogue::LayoutCount();
  for (int layout = 0; layout < m_layoutCount; ++layout)
    m_layoutCombo->addItem(FromU16(LayoutCatalogue::Name(layout)));
  startUpProblem_ = LoadLastConfig(true);
  m_layoutCombo->setFocus(Qt::OtherFocusReason);
}

CLayout::~CLayout() = default;

void CLayout::setVisible(bool visible) {
  const QuietWhileBuilding quiet(*this);
  QDialog::setVisible(visible);
}

void CLayout::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (startUpProblem_.isEmpty()) return;
  // Queued, so the message stands over the window rather than before it.
  QMetaObject::invokeMethod(
      this,
      [this, problem = std::exchange(startUpProblem_, QString())] {
        context_.prompts.ShowMessage(this, problem);
      },
      Qt::QueuedConnection);
}

void CLayout::FindControls() {
  m_layoutCombo = FindControl<QComboBox>(*this, kIdcLayoutCombo);
  MarkAsLayoutCombo(*m_layoutCombo);
  // A screen reader would name the list by the layout chosen in it; its caption names it.
  m_layoutCombo->setAccessibleName(tr("Layout"));
  FindControl<QLabel>(*this, kIdcLayoutCaption)->setBuddy(m_layoutCombo);
  m_lockFn = FindControl<QCheckBox>(*this, kIdcLockFn);
  // Remapping hides behind this box; nothing else in the dialog says so.
  m_lockFn->setToolTip(tr("Shows the Custom keys below the layout, to remap keys"));
  m_keyCombination = FindControl<QCheckBox>(*this, kIdcKeyCombination);
  assignmentText_ = FindControl<QPlainTextEdit>(*this, kIdcAssignmentText);
  bluetoothName_ = FindControl<QPlainTextEdit>(*this, kIdcBluetoothName);
  usbName_ = FindControl<QPlainTextEdit>(*this, kIdcUsbName);
  assignmentText_->setAccessibleName(tr("Codes of the selected Custom key"));
  // Tab goes on to the buttons below rather than stopping in the text.
  assignmentText_->setTabChangesFocus(true);
  m_layoutCombo->setAccessibleName(tr("Layout"));

  InstallKeyButtonAccessibility();
  InstallSpokenTextAccessibility();
  SetSpokenText(*assignmentText_, QString(), CodesInWords({}));
  std::vector<QAbstractButton*> model;
  std::vector<QAbstractButton*> custom;
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    const std::size_t index = static_cast<std::size_t>(slot);
    modelKeys_[index] = FindControl<QAbstractButton>(*this, LayoutCatalogue::ModelControlId(slot));
    customKeys_[index] =
        FindControl<QAbstractButton>(*this, LayoutCatalogue::CustomControlId(slot));
    MarkAsKeyButton(*modelKeys_[index]);
    MarkAsKeyButton(*customKeys_[index]);
    model.push_back(modelKeys_[index]);
    custom.push_back(customKeys_[index]);
    if (LayoutCatalogue::Kind(slot) == SlotKind::kModifier) {
      heldOverlays_[index] = new HeldKeyOverlay(modelKeys_[index]);
    }
    // The Custom grid's selected key is the one being remapped: it must stand out.
    if (auto* legendKey = qobject_cast<LegendButton*>(customKeys_[index]))
      legendKey->SetSelectionShown(true);
  }
  LinkPrintedNumbers(model);
  LinkPrintedNumbers(custom);
  modelNavigation_ = new GridKeyNavigation(std::move(model), this);
  customNavigation_ = new GridKeyNavigation(std::move(custom), this);
  GatherLowerHalf();
}

void CLayout::LinkPrintedNumbers(const std::vector<QAbstractButton*>& keys) {
  // Each number stands in the key's width just above it.
  const QList<QLabel*> labels = findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    const std::optional<int> number = LayoutCatalogue::PrintedNumber(slot);
    if (!number) continue;
    QAbstractButton* key = keys[static_cast<std::size_t>(slot)];
    const QString text = QString::number(*number);
    QLabel* nearest = nullptr;
    for (QLabel* label : labels) {
      if (label->text() != text || label->geometry().bottom() > key->geometry().top() ||
          label->geometry().left() != key->geometry().left())
        continue;
      if (nearest == nullptr || label->geometry().bottom() > nearest->geometry().bottom())
        nearest = label;
    }
    if (nearest != nullptr) nearest->setBuddy(key);
  }
}

void CLayout::GatherLowerHalf() {
  // Everything below the line between the grids goes into one panel, so that collapsing hides
  // all of it at once and leaves alone what the dialog itself shows and hides in it.
  const QRect panel =
      DialogUnitsToPixels(QRect(0, kLayoutGridDividerY + kLayoutGridDividerHeight, 691, 414),
                          BaseUnitsOf(font(), this));
  const int divider = fullHeight_ * kLayoutGridDividerY / 414;
  std::vector<QWidget*> below;
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->geometry().top() > divider) below.push_back(child);
  }
  lowerHalf_ = new QWidget(this);
  lowerHalf_->setGeometry(0, panel.top(), width(), fullHeight_ - panel.top());
  QWidget* previous = nullptr;
  for (QWidget* child : below) {
    const bool hidden = child->isHidden();
    const QPoint position = child->pos() - QPoint(0, panel.top());
    child->setParent(lowerHalf_);
    child->move(position);
    child->setVisible(!hidden);
    // Tab keeps the template's order.
    if (previous != nullptr && child->focusPolicy() != Qt::NoFocus) setTabOrder(previous, child);
    if (child->focusPolicy() != Qt::NoFocus) previous = child;
  }
  MakeRoomForTheCustomTitle();
}

void CLayout::MakeRoomForTheCustomTitle() {
  auto* group = lowerHalf_->findChild<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly);
  if (group == nullptr) return;
  const int firstRowTop = customKeys_.front()->y();
  const auto overlap = [&] {
    const QRect title = GroupBoxTitleRect(*group);
    int needed = 0;
    for (const QLabel* number : lowerHalf_->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      if (number->y() >= firstRowTop || number->buddy() == nullptr) continue;
      const QRect ink = QFontMetrics(number->font())
                            .boundingRect(number->rect(), int(number->alignment()), number->text())
                            .translated(number->pos());
      if (ink.intersects(title)) needed = std::max(needed, title.bottom() - ink.top() + 1);
    }
    return needed;
  };
  // A longer word than the template's runs into the first key numbers (it does in French and
  // Spanish): the group's top goes up towards the line between the grids, and the grid goes down
  // into the room under its last row for what that does not give. English fits as it is.
  int needed = overlap();
  if (needed <= 0) return;
  const int raise = std::min(needed, group->y());
  group->setGeometry(group->geometry().adjusted(0, -raise, 0, 0));
  needed = overlap();
  if (needed <= 0) return;
  const int lastRowBottom =
      customKeys_[static_cast<std::size_t>(kLastRowSlot)]->geometry().bottom();
  const int lower = std::clamp(needed, 0, group->geometry().bottom() - lastRowBottom - kFrameRoom);
  for (QWidget* child : lowerHalf_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const bool key = LayoutCatalogue::SlotOfControlId(child->objectName().toInt()).has_value();
    const auto* number = qobject_cast<QLabel*>(child);
    if (key || (number != nullptr && number->buddy() != nullptr))
      child->move(child->pos() + QPoint(0, lower));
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
    connect(modelKeys_[index], &QAbstractButton::clicked, this,
            [this, slot] { OnModelKeyClicked(slot); });
    connect(customKeys_[index], &QAbstractButton::clicked, this,
            [this, slot] { OnCustomKeyClicked(slot); });
  }
  GiveButtonShortcuts(*this, kLayoutDialogShortcuts);
  auto* undo = new QShortcut(QKeySequence::Undo, this);
  connect(undo, &QShortcut::activated, this, &CLayout::OnBack);
  connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this,
          &CLayout::OnSaveLayoutFile);
  connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, this,
          &CLayout::OnOpenLayoutFile);
}

void CLayout::SelectKey(std::array<QAbstractButton*, kSlotCount>& grid, KeySlot slot) {
  QAbstractButton* key = grid[static_cast<std::size_t>(slot)];
  key->setChecked(true);
  (&grid == &modelKeys_ ? modelNavigation_ : customNavigation_)->SetTabStop(key);
}

void CLayout::ApplyHeight() {
  const bool expanded = m_lockFn->isChecked();
  editor_.SetEditingView(expanded);
  setFixedHeight(expanded ? fullHeight_ : fullHeight_ / 2);
  const QuietWhileBuilding quiet(*this);
  lowerHalf_->setVisible(expanded);
}

QString CLayout::LoadLastConfig(bool atStartUp) {
  const LastLayoutConfig last = ReadLastLayoutConfig(context_.dataFolder, atStartUp);
  if (!last.settingsError.isEmpty()) qCWarning(layoutLog).noquote() << last.settingsError;
  const int layout = last.settings.comboSel;

  // Without a file there is nothing to refuse: the image stays as it is, and the stored layout
  // and the keys the image remaps are shown again.
  if (last.fileMissing && !atStartUp)
    qCInfo(layoutLog).noquote() << "No last configuration in" << context_.dataFolder;
  if (!last.problem.Empty()) {
    qCWarning(layoutLog).noquote() << QString::fromStdString(last.problem.English());
    // Nothing of it is shown, and nothing of it can be uploaded by OK.
    if (!atStartUp) return KeysLeftAsTheyWere(last.problem).Translated();
  } else if (last.image) {
    editor_.LoadBytes(*last.image);
  }

  bluetoothName_->setPlainText(QString::fromStdU16String(editor_.BluetoothName()));
  usbName_->setPlainText(last.settings.usbName);
  m_layoutCombo->setCurrentIndex(layout);
  editor_.RestoreAssignments(layout);
  ShowLayoutChange();
  return last.problem.Translated();
}

void CLayout::ShowLayoutChange() {
  SelectKey(customKeys_, 0);
  SelectKey(modelKeys_, 0);
  m_keyCombination->setChecked(false);
  const int layout = editor_.Layout();
  ArrangeShiftKeys(*this, LayoutCatalogue::IsAnsiLayout(layout));
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    QAbstractButton* model = modelKeys_[static_cast<std::size_t>(slot)];
    const QString legend = Legend(layout, slot);
    ShowKey(*model, legend, ModelKeyName(slot, legend, editor_.Held(slot)));
    ShowCustomText(slot);
  }
  ShowSelectedText();
}

void CLayout::ShowCustomText(KeySlot key) {
  QAbstractButton* custom = customKeys_[static_cast<std::size_t>(key)];
  ShowKey(*custom, FromU16(editor_.CustomButtonText(key)),
          CustomKeyName(key, Legend(editor_.Layout(), key), CodesInWords(SpokenCodes(key))));
}

QStringList CLayout::SpokenCodes(KeySlot key) const {
  QStringList spoken;
  for (const std::uint8_t code : editor_.Codes(key)) {
    const std::optional<KeySlot> source = KeyOfCode(editor_.Document().records, code);
    QString word = source ? SpokenKey(*source, Legend(editor_.Layout(), *source)) : QString();
    if (word.isEmpty())
      word = tr("code %1").arg(QStringLiteral("0x") +
                               QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper());
    spoken << word;
  }
  return spoken;
}

void CLayout::ShowSelectedText() {
  const KeySlot key = editor_.CustomSelection();
  SetSpokenText(*assignmentText_, FromU16(editor_.Text(key)), CodesInWords(SpokenCodes(key)));
}

void CLayout::ShowHeld() {
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    HeldKeyOverlay* overlay = heldOverlays_[static_cast<std::size_t>(slot)];
    if (overlay == nullptr) continue;
    const bool held = editor_.Held(slot);
    overlay->setVisible(held);
    QAbstractButton* model = modelKeys_[static_cast<std::size_t>(slot)];
    ShowKey(*model, model->text(), ModelKeyName(slot, model->text(), held));
    SetKeyHeld(*model, held);
  }
}

void CLayout::OnLayoutChanged() {
  // Choosing the layout already selected is no change: the edits stay.
  if (m_layoutCombo->currentIndex() == editor_.Layout()) return;
  editor_.ChangeLayout(m_layoutCombo->currentIndex());
  ShowLayoutChange();
  // Orca reads the chosen layout with the list as it takes the focus; a change made in the
  // closed list with the arrow keys it does not read.
  if (m_layoutCombo->hasFocus()) spokenStatus_->Say(m_layoutCombo->currentText());
}

void CLayout::OnSeeDefaultLayout() {
  const QString picture = FromU16(LayoutCatalogue::PictureFile(m_layoutCombo->currentIndex()));
  if (!context_.prompts.OpenWithDesktop(PicturePath(picture))) {
    context_.prompts.ShowMessage(this, tr("The picture %1 could not be opened.").arg(picture));
  }
}

void CLayout::OnOkClicked() {
  const PackResult packed = editor_.Pack();
  if (!packed) {
    context_.prompts.ShowMessage(this, DescribePackResult(packed).Translated());
    return;
  }
  editor_.SetBluetoothName(bluetoothName_->toPlainText().toStdU16String());
  const QString usbName = usbName_->toPlainText();
  editor_.SetUsbName(usbName.toStdU16String());

  const IniWriteResult written = WriteAppSettings(
      context_.dataFolder,
      {usbName.left(AppSettings::kUsbNameWriteLimit), m_layoutCombo->currentIndex()});
  if (!written) {
    context_.prompts.ShowMessage(this,
                                 tr("The settings could not be saved: %1").arg(written.error));
  }
  // The dialog ends when the upload has: a second OK, Esc or the close box cannot cut it short.
  if (context_.upload && context_.upload(editor_.Document().usbName, editor_.Image())) {
    uploading_ = true;
    setEnabled(false);
    return;
  }
  accept();
}

void CLayout::OnUploadCompleted() {
  if (uploading_) setEnabled(true);
}

void CLayout::OnUploadEnded() {
  if (!uploading_) return;
  uploading_ = false;
  setEnabled(true);
  accept();
}

void CLayout::reject() {
  if (uploading_) return;
  QDialog::reject();
}

void CLayout::OnUseLastConfig() {
  const QString problem = LoadLastConfig(false);
  if (!problem.isEmpty()) context_.prompts.ShowMessage(this, problem);
}

void CLayout::OnLockFn() {
  ApplyHeight();
}

void CLayout::OnReload() {
  m_keyCombination->setChecked(false);
  editor_.Reload();
  const int layout = editor_.Layout();
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    QAbstractButton* model = modelKeys_[static_cast<std::size_t>(slot)];
    const QString legend = Legend(layout, slot);
    ShowKey(*model, legend, ModelKeyName(slot, legend, editor_.Held(slot)));
    ShowCustomText(slot);
  }
  ShowSelectedText();
}

void CLayout::OnModelKeyClicked(KeySlot slot) {
  const ModelClickResult result = editor_.ClickModel(slot);
  switch (result.outcome) {
    case ModelClick::kMaximumLength:
      context_.prompts.ShowMessage(this, tr("Input arrived the maximum length!"));
      return;
    case ModelClick::kAppended: {
      const KeySlot custom = editor_.CustomSelection();
      ShowCustomText(custom);
      ShowSelectedText();
      ShowHeld();
      // The focus stays on the Model key: what the Custom key holds now is said from here.
      spokenStatus_->Say(CustomKeyHolds(custom, Legend(editor_.Layout(), custom),
                                        CodesInWords(SpokenCodes(custom))));
      return;
    }
    case ModelClick::kEditingViewOff:
    case ModelClick::kNotSelectable:
      return;
  }
}

void CLayout::OnCustomKeyClicked(KeySlot slot) {
  if (!editor_.ClickCustom(slot)) return;
  ShowHeld();
  ShowSelectedText();
  m_keyCombination->setChecked(editor_.Combination(slot));
}

void CLayout::OnClearAll() {
  editor_.ClearAll();
  ShowLayoutChange();
}

void CLayout::OnClear() {
  editor_.Clear();
  ShowCustomText(editor_.CustomSelection());
  ShowSelectedText();
}

void CLayout::OnKeyCombination() {
  editor_.SetCombination(m_keyCombination->isChecked());
}

void CLayout::OnBack() {
  // Ctrl+Z reaches here too; while the editing half is hidden, so is "Back".
  if (!editor_.EditingView() || !editor_.Back()) return;
  ShowCustomText(editor_.CustomSelection());
  ShowSelectedText();
}

void CLayout::OnSaveLayoutFile() {
  // What OK would upload: the keys packed (on a copy: the edits stay as they are) and the names
  // as their boxes hold them.
  LayoutDocument document = editor_.Document();
  const PackResult packed = PackAssignments(document);
  if (!packed) {
    context_.prompts.ShowMessage(this, DescribePackResult(packed).Translated());
    return;
  }
  SetBluetoothName(document.image, bluetoothName_->toPlainText().toStdU16String());
  const SharedLayoutExport shared =
      ShareLayoutImage(document.image, editor_.Layout(), usbName_->toPlainText().toStdU16String());
  if (!shared) {
    context_.prompts.ShowMessage(
        this, tr("The layout cannot be saved as a file: %1").arg(shared.problem.Translated()));
    return;
  }
  const std::string text = SharedLayoutToJson(*shared.layout);
  context_.prompts.ChooseFileToSave(
      this, SuggestedLayoutFileName(editor_.Layout()), [this, text](const QString& path) {
        const Status written = WriteSharedLayoutFile(QFile::encodeName(path).toStdString(), text);
        if (!written) {
          context_.prompts.ShowMessage(
              this,
              tr("The layout could not be saved: %1").arg(QString::fromStdString(written.error())));
        }
      });
}

void CLayout::OnOpenLayoutFile() {
  context_.prompts.ChooseFileToOpen(this, [this](const QString& path) {
    const SharedLayoutRead read = ReadSharedLayoutFile(QFile::encodeName(path).toStdString());
    const SharedLayoutBuild built = read ? BuildSharedLayout(*read.layout) : SharedLayoutBuild{};
    if (!built) {
      const SharedLayoutProblem& problem = read ? built.problem : read.problem;
      context_.prompts.ShowMessage(
          this, tr("%1 could not be opened: %2")
                    .arg(QFileInfo(path).fileName(), problem.Described().Translated()));
      return;
    }
    // As "Use last config" loads layout_config.bin and app.ini.
    const int layout = read.layout->layout;
    editor_.LoadBytes(built.document->image);
    bluetoothName_->setPlainText(QString::fromStdU16String(editor_.BluetoothName()));
    usbName_->setPlainText(QString::fromStdU16String(read.layout->usbName));
    m_layoutCombo->setCurrentIndex(layout);
    editor_.RestoreAssignments(layout);
    ShowLayoutChange();
  });
}

}  // namespace quellmark
