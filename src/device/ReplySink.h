#pragma once

#include "device/DeviceReport.h"

namespace quellmark {

// Where WaitReply puts what a reply carries for the main window. The link calls it on
// whichever thread waits; implementations hand the values to their own thread themselves.
class ReplySink {
 public:
  virtual ~ReplySink() = default;

  // A counter reply (type 0x02): the count it carries. The gauge must repaint.
  virtual void StoreClickCount(float count) = 0;
  // A readiness reply (type 0x10), whole.
  virtual void StoreStatusReply(const DeviceReport& reply) = 0;
  // A version reply (type 0x11), whole; an all-zero report clears it.
  virtual void StoreVersionReply(const DeviceReport& reply) = 0;
};

}  // namespace quellmark
