// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/update/UpdateTexts.h"

#include <QCoreApplication>
#include <string_view>

#include "util/HexText.h"

namespace quellmark {
namespace {

// Turns the results of the update layer into translated sentences for display. A transfer's end
// picks the sentence, and small helpers fill in the byte counts and append the system's reason.
// Auto Update messages arrive as finished English text, so they are matched against a table that
// is checked at compile time and then translated. The functions keep no state and can be called in
// any order.
struct OutcomeTexts {
  Q_DECLARE_TR_FUNCTIONS(OutcomeTexts)
};

// Whether anything was sent decides between the two forms of a sentence.
QString WithProgress(const TransferOutcome& outcome, const QString& nothingSent,
                     const QString& partlySent) {
  if (outcome.bytesSent == 0) return nothingSent;
  // Each arg() fills the lowest-numbered marker left, so the order of the calls matters: 512 sent
  // of 2048 gives "after 512 of 2048 bytes".
  return partlySent.arg(outcome.bytesSent).arg(outcome.imageLength);
}

// The system's reason, as the lower layer appends it.
QString WithDetail(const TransferOutcome& outcome, const QString& sentence) {
  if (outcome.detail.empty()) return sentence;
  // The two-argument arg() fills both markers in one pass, so a "%1" inside the sentence or the
  // system's text is left as it is.
  return QStringLiteral("%1 (%2)").arg(sentence, QString::fromStdString(outcome.detail));
}

// Auto Update's messages: the update layer's constant and its translatable source, which must be
// the same text.
struct AutoUpdateMessage {
  const char* layerText;
  // QT_TRANSLATE_NOOP only marks a literal for the translation tools and yields it unchanged,
  // which is why the text is spelled out here instead of reusing the layer's constant.
  const char* source;
};
constexpr AutoUpdateMessage kAutoUpdateMessages[] = {
    {kBluetoothLatestMessage, QT_TRANSLATE_NOOP("AutoUpdate", "Bluetooth is the latest version")},
    {kMainboardLatestMessage, QT_TRANSLATE_NOOP("AutoUpdate", "Mainboard is the latest version")},
    {kMainboardBeingUpdatedMessage,
     QT_TRANSLATE_NOOP("AutoUpdate",
                       "Mainboard is being updated, \nbluetooth need update next time")},
    {kBluetoothBeingUpdatedMessage,
     QT_TRANSLATE_NOOP("AutoUpdate",
                       "Bluetooth is being updated, \nmainboard need update next time")},
};
constexpr bool AllSourcesMatch() {
  for (const AutoUpdateMessage& message : kAutoUpdateMessages)
    if (std::string_view(message.layerText) != std::string_view(message.source)) return false;
  return true;
}
// Qt returns the source text when it has no translation, so a difference here would show users
// another sentence than the layer's own.
static_assert(AllSourcesMatch(), "an Auto Update message differs from its translatable source");

}  // namespace

QString TransferOutcomeText(const TransferOutcome& outcome) {
  // Blocks are counted from 0 in the outcome and from 1 in the sentences: index 0 reads "block 1".
  const int block = outcome.block + 1;
  // There is no default case, so a compiler can warn when a new end has no sentence; the return
  // after the switch catches values outside the enumeration.
  switch (outcome.end) {
    case TransferEnd::kCompleted:
      return OutcomeTexts::tr("completed: the keyboard accepted all %1 bytes")
          .arg(outcome.imageLength);
    case TransferEnd::kNotConnected:
      return OutcomeTexts::tr("no keyboard connected; nothing was sent");
    case TransferEnd::kHeaderRefused:
      return OutcomeTexts::tr(
                 "the keyboard did not accept the image header (status %1); nothing was sent")
          .arg(outcome.status);
    case TransferEnd::kHeaderForeignReply:
      return OutcomeTexts::tr(
                 "the keyboard answered the image header with report ID 0x%1 instead of 0x01; "
                 "nothing was sent")
          .arg(QString::fromStdString(HexText(outcome.reportId, 2)));
    case TransferEnd::kNoHeaderAnswer:
      // count() gives a bare number, so the "ms" in the sentence holds only while headerWait is
      // kept in milliseconds.
      return OutcomeTexts::tr("no answer to the image header within %1 ms; nothing was sent")
          .arg(outcome.headerWait.count());
    case TransferEnd::kEmptyImage:
      return OutcomeTexts::tr(
          "the image is empty: the keyboard accepted its header, and there were no bytes to "
          "send after it");
    case TransferEnd::kSendFailed:
      return WithProgress(outcome, OutcomeTexts::tr("a report could not be sent; nothing was sent"),
                          OutcomeTexts::tr("a report could not be sent after %1 of %2 bytes"));
    case TransferEnd::kBlockRejected:
      // WithProgress does not fit here: it fills just the two byte counts, and the first would
      // land in the block number's marker.
      if (outcome.bytesSent == 0)
        return OutcomeTexts::tr("the keyboard rejected block %1; nothing was sent").arg(block);
      return OutcomeTexts::tr("the keyboard rejected block %1 after %2 of %3 bytes")
          .arg(block)
          .arg(outcome.bytesSent)
          .arg(outcome.imageLength);
    case TransferEnd::kKeyboardGone:
      return WithProgress(outcome,
                          OutcomeTexts::tr("the keyboard was disconnected; nothing was sent"),
                          OutcomeTexts::tr("the keyboard was disconnected after %1 of %2 bytes"));
    case TransferEnd::kNoBlockAnswer:
      // Handled apart from WithProgress for the same reason as a rejected block: the block number
      // comes before the byte counts.
      if (outcome.bytesSent == 0) {
        return OutcomeTexts::tr("the keyboard did not answer block %1 in time; nothing was sent")
            .arg(block);
      }
      return OutcomeTexts::tr("the keyboard did not answer block %1 in time after %2 of %3 bytes")
          .arg(block)
          .arg(outcome.bytesSent)
          .arg(outcome.imageLength);
    case TransferEnd::kStopped:
      return WithProgress(outcome, OutcomeTexts::tr("stopped; nothing was sent"),
                          OutcomeTexts::tr("stopped after %1 of %2 bytes"));
    case TransferEnd::kReadFailed:
      // The byte counts go in first and the reason is wrapped around the finished sentence, so a
      // percent sign in the system's text cannot be taken for a marker.
      return WithDetail(
          outcome,
          WithProgress(outcome, OutcomeTexts::tr("the image could not be read; nothing was sent"),
                       OutcomeTexts::tr("the image could not be read after %1 of %2 bytes")));
    case TransferEnd::kCopyFailed:
      return WithDetail(
          outcome, OutcomeTexts::tr("the copy of the image could not be made; nothing was sent"));
    case TransferEnd::kBusy:
      return WithDetail(
          outcome,
          OutcomeTexts::tr("another transfer to this keyboard is under way; nothing was sent"));
    case TransferEnd::kWriteFailed:
      return WithDetail(outcome,
                        OutcomeTexts::tr("the layout file could not be written; nothing was sent"));
  }
  return OutcomeTexts::tr("ended for an unknown reason");
}

std::optional<QString> TransferOutcomeMessageText(TransferEnd end) {
  switch (end) {
    case TransferEnd::kEmptyImage:
    case TransferEnd::kReadFailed:
      return QCoreApplication::translate("TransferMessage", "Read file error");
    case TransferEnd::kBlockRejected:
      return QCoreApplication::translate("TransferMessage", "Program error. Please try again!");
    // Unlike the switch in TransferOutcomeText, this one lets a new end through without a compiler
    // warning, and that end then has no message box.
    default:
      return std::nullopt;
  }
}

QString AutoUpdateMessageText(const AutoUpdateDecision& decision) {
  for (const AutoUpdateMessage& message : kAutoUpdateMessages) {
    // The match is on the whole text, line breaks included. A message that is not in the table
    // falls through to the end and is shown untranslated.
    if (decision.message == message.layerText)
      return QCoreApplication::translate("AutoUpdate", message.source);
  }
  return QString::fromStdString(decision.message);
}

QString FirmwareVersionsDisplayText(const VersionReadout& readout) {
  // Has to come before the record is dereferenced below, which relies on a record being there
  // whenever the versions are not unknown.
  if (readout.VersionsUnknown())
    return QCoreApplication::translate("FirmwareVersions", "Firmware Versions:Unknown");
  const VersionRecord& record = *readout.record;
  // Both versions are filled in one pass, so a percent sign in the first cannot swallow the
  // second.
  return QCoreApplication::translate("FirmwareVersions",
                                     "Firmware Versions:\nBluetooth-%1\nMainboard-%2")
      .arg(QString::fromStdString(record.DisplayedVersion(Processor::kBluetooth)),
           QString::fromStdString(record.DisplayedVersion(Processor::kMainboard)));
}

}  // namespace quellmark
