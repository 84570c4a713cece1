/*
 * Runs waiting Qt events, either at once or held back by a clock.
 */
#include "platform/event_pump.h"

#include <QCoreApplication>

namespace kanasoe {

void ProcessPendingEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

ThrottledPump::ThrottledPump(int intervalMs) : intervalMs_(intervalMs) { clock_.start(); }

void ThrottledPump::operator()() {
  if (clock_.elapsed() < intervalMs_) return;
  ProcessPendingEvents();
  ++runs_;
  // Restarted afterwards, so the events' own running time does not shorten the next interval.
  clock_.restart();
}

}  // namespace kanasoe
