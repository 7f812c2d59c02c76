/*
 * Turns the SDK event log into the list a scenario judges. Log entries covered by one sender call
 * are folded into a single event, and an entry outside such a call becomes an event of its own, in
 * log order.
 */
#include "app/script/EventView.h"

#include <algorithm>

#include "ads/SentEvents.h"

namespace gz::app::script {
namespace {
using platform::sdk::EventKind;
using platform::sdk::LoggedEvent;
}  // namespace

std::string ScriptEvent::Text() const {
  if (name.empty()) return "- " + token;
  return token.empty() ? name : name + " " + token;
}

std::vector<ScriptEvent> CollectEvents(const platform::sdk::EventLog& log, const SentEvents* sent,
                                       std::size_t first) {
  const std::vector<LoggedEvent>& entries = log.Events();
  std::vector<ScriptEvent> out;
  static const std::vector<SentEvents::Call> none;
  const std::vector<SentEvents::Call>& calls = sent ? sent->Calls() : none;
  // The binary search needs the calls sorted by `first`. A call that began before the mark is
  // skipped: with a mark of 5, a call over entries 3 to 5 is passed by and entry 5 stands alone.
  auto call = std::lower_bound(calls.begin(), calls.end(), first,
                               [](const SentEvents::Call& c, std::size_t i) { return c.first < i; });
  std::size_t i = first;
  while (i < entries.size()) {
    while (call != calls.end() && call->first < i) ++call;
    if (call != calls.end() && call->first == i && call->last <= entries.size()) {
      ScriptEvent e;
      e.time = entries[i].time;
      for (std::size_t j = call->first; j < call->last; ++j) {
        const LoggedEvent& entry = entries[j];
        // The first non-empty token and the first non-empty name win, so a call that logged the
        // same name to two SDKs yields one event.
        if (entry.kind == EventKind::Attribution) {
          if (e.token.empty()) e.token = entry.token;
        } else if (e.name.empty()) {
          e.name = entry.name;
        }
      }
      out.push_back(std::move(e));
      i = call->last;
      continue;
    }
    const LoggedEvent& entry = entries[i];
    if (entry.kind == EventKind::Attribution)
      out.push_back({{}, entry.token, entry.time});
    else
      out.push_back({entry.name, {}, entry.time});
    ++i;
  }
  return out;
}

}  // namespace gz::app::script
