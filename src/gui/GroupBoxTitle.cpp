// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/GroupBoxTitle.h"

#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace quellmark {

// QGroupBox keeps its own option filler protected, so the option the style measures from is built
// here by hand; the label rectangle, relative to the group, is then moved by the group's position.
QRect GroupBoxTitleRect(const QGroupBox& group) {
  QStyleOptionGroupBox option;
  option.initFrom(&group);
  option.text = group.title();
  option.lineWidth = 1;
  option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  option.textAlignment = group.alignment();
  return group.style()
      ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group)
      .translated(group.pos());
}

}  // namespace quellmark
