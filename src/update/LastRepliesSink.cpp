/*
 * Stores each reply before forwarding it, so the accessor already returns it while |next_| handles
 * it.
 */
#include "update/LastRepliesSink.h"

namespace quellmark {

void LastRepliesSink::StoreStatusReply(const DeviceReport& reply) {
  status_ = reply;
  next_.StoreStatusReply(reply);
}

void LastRepliesSink::StoreVersionReply(const DeviceReport& reply) {
  version_ = reply;
  next_.StoreVersionReply(reply);
}

}  // namespace quellmark
