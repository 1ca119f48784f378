/*
 * Turns an exception that nobody collected into one log line, rethrowing it so the catch clauses
 * can pick out the types with a message.
 */
#include "platform/async/Task.h"

#include "platform/engine/Log.h"

namespace Platform::Async::detail {

void LogUnhandled(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Debug::LogException(std::string("unhandled exception in async method: ") + e.what());
    } catch (...) {
        Debug::LogException("unhandled exception in async method");
    }
}

}  // namespace Platform::Async::detail
