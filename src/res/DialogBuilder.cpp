// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/DialogBuilder.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <algorithm>
#include <utility>
#include <vector>

#include "res/DialogUnits.h"
#include "res/LegendButton.h"
#include "res/OwnerDrawButton.h"

namespace quellmark {
namespace {

Qt::Alignment AlignmentOf(TextAlign align) {
  switch (align) {
    case TextAlign::kCentre:
      return Qt::AlignHCenter | Qt::AlignTop;
    case TextAlign::kRight:
      return Qt::AlignRight | Qt::AlignTop;
    case TextAlign::kLeft:
      break;
  }
  return Qt::AlignLeft | Qt::AlignTop;
}

QSlider* MakeTrackBar(const ControlTemplate& control, QWidget* parent) {
  auto* slider = new QSlider(control.vertical ? Qt::Vertical : Qt::Horizontal, parent);
  slider->setTickPosition(QSlider::NoTicks);
  if (control.vertical) {
    // A vertical track bar has its minimum at the top, and Up moves the thumb up.
    slider->setInvertedAppearance(true);
    slider->setInvertedControls(true);
  }
  return slider;
}

QWidget* MakeEdit(const ControlTemplate& control, const QString& text, QWidget* parent) {
  if (control.multiLine) {
    auto* edit = new QPlainTextEdit(text, parent);
    edit->setReadOnly(control.readOnly);
    edit->setVerticalScrollBarPolicy(control.verticalScrollBar ? Qt::ScrollBarAlwaysOn
                                                               : Qt::ScrollBarAlwaysOff);
    return edit;
  }
  auto* edit = new QLineEdit(text, parent);
  edit->setReadOnly(control.readOnly);
  return edit;
}

// A template's text in the user's language, or as written where no translation applies.
QString TemplateText(const DialogTemplate& dialogTemplate, const char* text) {
  if (dialogTemplate.translationContext == nullptr || *text == '\0') return QString::fromUtf8(text);
  return QCoreApplication::translate(dialogTemplate.translationContext, text);
}

QWidget* MakeControl(const ControlTemplate& control, const QString& text, QDialog& dialog,
                     QButtonGroup*& radioGroup) {
  switch (control.kind) {
    case ControlKind::kOwnerDrawButton: {
      auto* button = new OwnerDrawButton(control.id, &dialog);
      button->setText(text);
      return button;
    }
    case ControlKind::kPushButton:
    case ControlKind::kDefaultPushButton: {
      auto* button = new QPushButton(text, &dialog);
      button->setAutoDefault(false);
      button->setDefault(control.kind == ControlKind::kDefaultPushButton);
      return button;
    }
    case ControlKind::kStaticText: {
      auto* label = new QLabel(text, &dialog);
      label->setAlignment(AlignmentOf(control.align));
      label->setWordWrap(true);
      return label;
    }
    case ControlKind::kGroupBox:
      return new QGroupBox(text, &dialog);
    case ControlKind::kTrackBar:
      return MakeTrackBar(control, &dialog);
    case ControlKind::kCheckBox:
      return new QCheckBox(text, &dialog);
    case ControlKind::kRadioButton: {
      auto* radio = new QRadioButton(text, &dialog);
      if (control.groupStart || radioGroup == nullptr) radioGroup = new QButtonGroup(&dialog);
      radioGroup->addButton(radio);
      return radio;
    }
    case ControlKind::kDropDownList:
      return new QComboBox(&dialog);
    case ControlKind::kEdit:
      return MakeEdit(control, text, &dialog);
    case ControlKind::kPushLikeRadio: {
      auto* button = new LegendButton(text, &dialog);
      button->setCheckable(true);
      // Enter presses the key that has the focus, not the dialog's default button.
      button->setAutoDefault(true);
      if (control.groupStart || radioGroup == nullptr) radioGroup = new QButtonGroup(&dialog);
      radioGroup->addButton(button);
      return button;
    }
    case ControlKind::kFrameLine: {
      auto* line = new QFrame(&dialog);
      line->setFrameShape(control.rect.width() >= control.rect.height() ? QFrame::HLine
                                                                        : QFrame::VLine);
      line->setFrameShadow(QFrame::Sunken);
      return line;
    }
  }
  return nullptr;
}

// The template's width, or as much more as a translated caption needs, grown evenly on both
// sides so the button keeps its place: another language's better word gets its room instead of
// being cut or replaced by a worse one. The template's English captions all fit as they are.
QRect WideEnoughForItsText(const QAbstractButton& button, QRect geometry) {
  if (button.text().isEmpty()) return geometry;
  const QFontMetrics metrics(button.font());
  int widest = 0;
  for (const QString& line : button.text().split(QLatin1Char('\n')))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  const int needed =
      widest + 2 * button.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
  const int more = needed - geometry.width();
  if (more > 0) geometry.adjust(-(more / 2), 0, more - more / 2, 0);
  return geometry;
}

// The innermost group box made so far whose rectangle (dialog units) holds |rect|.
QGroupBox* GroupHolding(const std::vector<std::pair<QRect, QGroupBox*>>& groups,
                        const QRect& rect) {
  QGroupBox* holder = nullptr;
  for (const auto& [groupRect, group] : groups) {
    // Later groups inside earlier ones are the inner ones.
    if (groupRect.contains(rect)) holder = group;
  }
  return holder;
}

}  // namespace

QString ControlName(int id) {
  return QString::number(id);
}

QWidget* FindControlWidget(const QWidget& dialog, int id) {
  const QString name = ControlName(id);
  if (auto* widget = dialog.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly)) return widget;
  for (const QWidget* holder : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (holder->isWindow()) continue;
    if (QWidget* widget = FindControlWidget(*holder, id)) return widget;
  }
  return nullptr;
}

QFont DialogFont(const DialogTemplate& dialogTemplate) {
  static const bool substituted = [] {
    QFont::insertSubstitutions(QStringLiteral("MS Shell Dlg"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    return true;
  }();
  (void)substituted;
  QFont font(QString::fromUtf8(dialogTemplate.fontFace));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(dialogTemplate.fontPoints);
  return font;
}

void BuildDialog(QDialog& dialog, const DialogTemplate& dialogTemplate) {
  dialog.setWindowTitle(TemplateText(dialogTemplate, dialogTemplate.caption));
  Qt::WindowFlags flags = (dialogTemplate.taskBar ? Qt::Window : Qt::Dialog) |
                          Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (dialogTemplate.closeBox) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (dialogTemplate.minimiseBox) flags |= Qt::WindowMinimizeButtonHint;
  dialog.setWindowFlags(flags);

  const QFont font = DialogFont(dialogTemplate);
  dialog.setFont(font);
  const DialogBaseUnits base = BaseUnitsOf(font, &dialog);
  dialog.setFixedSize(DialogUnitsToPixels(dialogTemplate.size, base));

  QButtonGroup* radioGroup = nullptr;
  std::vector<std::pair<QRect, QGroupBox*>> groups;
  for (const ControlTemplate& control : dialogTemplate.controls) {
    QWidget* widget =
        MakeControl(control, TemplateText(dialogTemplate, control.text), dialog, radioGroup);
    QGroupBox* holder =
        dialogTemplate.groupBoxesHoldTheirControls ? GroupHolding(groups, control.rect) : nullptr;
    if (control.kind == ControlKind::kGroupBox) {
      groups.emplace_back(control.rect, static_cast<QGroupBox*>(widget));
      // Qt names a widget inside a group box after the group: a group inside another would
      // read as the outer one.
      if (holder != nullptr) widget->setAccessibleName(static_cast<QGroupBox*>(widget)->title());
    }
    if (control.id != -1) widget->setObjectName(ControlName(control.id));
    if (control.fontPoints != 0) {
      QFont small = font;
      small.setPointSize(control.fontPoints);
      widget->setFont(small);
    }
    QRect geometry = DialogUnitsToPixels(control.rect, base);
    // A drop-down list's height in a template includes its opened list; closed it is one line.
    if (control.kind == ControlKind::kDropDownList) geometry.setHeight(widget->sizeHint().height());
    if (control.kind == ControlKind::kPushButton ||
        control.kind == ControlKind::kDefaultPushButton ||
        control.kind == ControlKind::kOwnerDrawButton)
      geometry = WideEnoughForItsText(*qobject_cast<QAbstractButton*>(widget), geometry);
    if (holder != nullptr) {
      // The template's rectangles are the dialog's; inside the group they start at its corner.
      // The widget keeps its place in the tab order, which follows the template.
      widget->setParent(holder);
      geometry.moveTopLeft(holder->mapFrom(&dialog, geometry.topLeft()));
    }
    widget->setGeometry(geometry);
    widget->setEnabled(!control.disabled);
    widget->setVisible(!control.hidden);
  }
}

}  // namespace quellmark
