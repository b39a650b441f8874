// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/EndCause.h"

namespace quellmark {

// Takes the cause apart again: value_ holds one of the two types, so exactly one of exchange() and
// fault() has a value.
std::optional<Outcome> EndCause::exchange() const {
  if (const Outcome* outcome = std::get_if<Outcome>(&value_)) return *outcome;
  return std::nullopt;
}

std::optional<TransferFault> EndCause::fault() const {
  if (const TransferFault* fault = std::get_if<TransferFault>(&value_)) return *fault;
  return std::nullopt;
}

}  // namespace quellmark
