// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

#include "update/AutoUpdatePlan.h"
#include "update/FirmwareVersionReadout.h"
#include "update/TransferOutcome.h"

namespace quellmark {

// The update layer's sentences as the windows show them, in the user's language. The layer
// below links no translation: its results carry what happened (an end, numbers, the system's
// own error text), and these build the sentence from them. Without a translation each text is
// exactly the layer's own English; numbers, file names and the system's texts are never
// translated.

// DescribeOutcome's sentence: why a transfer ended.
QString TransferOutcomeText(const TransferOutcome& outcome);

// OutcomeMessage's message box text, or nullopt for an end without one.
std::optional<QString> TransferOutcomeMessageText(TransferEnd end);

// The text an Auto Update decision shows.
QString AutoUpdateMessageText(const AutoUpdateDecision& decision);

// FirmwareVersionsText: the versions of both processors, or that they are unknown.
QString FirmwareVersionsDisplayText(const VersionReadout& readout);

}  // namespace quellmark
