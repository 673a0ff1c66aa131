/*
 * Runs a procedure's body as a list of steps under one of three error modes, in the manner of VB's
 * On Error. A VbError thrown by a step goes to a trap that answers retry, next or leave; in the
 * other modes it is handled as Resume Next or as a silent exit. Exit steps run once after the
 * body, however it ends. ExitProcedure throws a signal that ends the body early.
 */
#include "platform/ui/ErrorSteps.h"

#include <utility>

namespace ui {

ErrorSteps::ErrorSteps(Trap trap) : ErrorSteps(Mode::Trap, std::move(trap)) { }

ErrorSteps::ErrorSteps(Mode mode, Trap trap) : mode_(mode), trap_(std::move(trap)) { }

ErrorSteps ErrorSteps::resumeNext()
{
    return ErrorSteps(Mode::ResumeNext, {});
}

ErrorSteps ErrorSteps::leaveSilently()
{
    return ErrorSteps(Mode::LeaveSilently, {});
}

ErrorSteps& ErrorSteps::step(Step s)
{
    steps_.push_back(std::move(s));
    return *this;
}

ErrorSteps& ErrorSteps::atExit(Step s)
{
    exitSteps_.push_back(std::move(s));
    return *this;
}

void ExitProcedure()
{
    throw ExitProcedureSignal{};
}

namespace {

// The exit steps run whatever way the body ends; their own errors are
// skipped, as the cleanup code after "Salir:" usually sits under Resume Next.
void runExitSteps(const std::vector<ErrorSteps::Step>& exitSteps)
{
    for (const auto& s : exitSteps) {
        try {
            s();
        } catch (const vb::VbError&) {
        } catch (const ExitProcedureSignal&) {
            // ExitProcedure inside the cleanup skips the remaining exit steps.
            return;
        }
    }
}

struct ExitGuard {
    const std::vector<ErrorSteps::Step>& steps;
    bool armed = true;
    ~ExitGuard()
    {
        // A foreign exception leaving the procedure still runs the cleanup,
        // but never lets a second exception escape a destructor.
        if (armed) {
            try {
                runExitSteps(steps);
            } catch (...) {
            }
        }
    }
};

} // namespace

ErrorSteps::Outcome ErrorSteps::run() const
{
    Outcome outcome;
    ExitGuard guard{exitSteps_};
    std::size_t i = 0;
    while (i < steps_.size()) {
        try {
            // Only VbError and the exit signal are caught here; any other exception unwinds
            // through ExitGuard.
            steps_[i]();
            ++i;
        } catch (const ExitProcedureSignal&) {
            outcome.exited = true;
            break;
        } catch (const vb::VbError& e) {
            ++outcome.errors;
            outcome.lastError = e;
            outcome.lastFailingStep = i;
            int answer = ErrLeave;
            switch (mode_) {
            case Mode::ResumeNext: answer = ErrNext; break;
            case Mode::LeaveSilently: answer = ErrLeave; break;
            // A Trap with no trap function leaves at the first error.
            case Mode::Trap: answer = trap_ ? trap_(e, i) : ErrLeave; break;
            }
            // Retry reruns the same step i without advancing.
            if (answer == ErrRetry)
                continue;
            if (answer == ErrNext) {
                ++i;
                continue;
            }
            outcome.left = true;
            break;
        }
    }
    // For steps A, B and C under resumeNext, with B failing once: errors = 1, lastFailingStep = 1,
    // C runs and completed is true.
    outcome.completed = !outcome.left && !outcome.exited;
    // Disarmed first so the cleanup runs only once, here; an exception other than VbError thrown
    // by an exit step then leaves run().
    guard.armed = false;
    runExitSteps(exitSteps_);
    return outcome;
}

std::optional<vb::VbError> ResumeNext(const std::function<void()>& body)
{
    try {
        body();
    } catch (const vb::VbError& e) {
        // Exceptions of other types pass through to the caller.
        return e;
    }
    return std::nullopt;
}

} // namespace ui
