// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/KeyAssignments.h"
#include "layout/KeyRecords.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutConfigImage.h"
#include "layout/UsbName.h"

namespace quellmark {

// Everything a layout configuration is made of while it is edited: the layout its records were
// last refreshed for, the working key records, the key assignments, the 4096-byte image and the
// USB name. A plain value: copy it to keep a state, make a fresh one to start over. A fresh
// document has an all-zero image; BuildLayoutConfigImage fills it as the dialog's opening does.
struct LayoutDocument {
  // Legends of display texts come from it.
  int selectedLayout = LayoutCatalogue::DefaultLayout();
  KeyRecordTable records;
  KeyAssignments assignments;
  LayoutConfigImage image{};
  UsbName usbName{};
};

}  // namespace quellmark
