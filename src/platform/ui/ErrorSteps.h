#pragma once

#include "platform/variant/VbError.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

// VB's "On Error" idiom as one runner. A procedure is written as a list of
// steps (one statement or a few that fail together); when a step throws
// vb::VbError the mode decides what happens:
//
//   Trap           the trap gets the error and the failing step's index and
//                  answers 3 leave the procedure, 4 run the failing step
//                  again, 5 go on with the next step (the answer codes of the
//                  error dialogs). Any other answer leaves.
//   ResumeNext     "On Error Resume Next": every failing step is skipped.
//   LeaveSilently  the procedure leaves at the first error without a word.
//
// Steps after the procedure (VB's "Salir:" label) go in atExit() and run
// however the procedure ends. A step ends the procedure early with
// ui::ExitProcedure() (VB's Exit Sub). Only vb::VbError is trapped: any other
// exception (a test's UnexpectedDialog, a programming error) goes through.
//
//   ui::ErrorSteps proc([&](const vb::VbError& e, std::size_t) { return ErrorDialog(e, "Grabar"); });
//   proc.step([&] { cn.Execute(sql1); }).step([&] { cn.Execute(sql2); });
//   auto outcome = proc.run();
namespace ui {

enum ErrorAnswer { ErrLeave = 3, ErrRetry = 4, ErrNext = 5 };

class ErrorSteps {
public:
    using Step = std::function<void()>;
    using Trap = std::function<int(const vb::VbError&, std::size_t failingStep)>;

    enum class Mode { Trap, ResumeNext, LeaveSilently };

    explicit ErrorSteps(Trap trap);
    static ErrorSteps resumeNext();
    static ErrorSteps leaveSilently();

    ErrorSteps& step(Step s);
    ErrorSteps& atExit(Step s);

    struct Outcome {
        bool completed = false; // every step ran to its end (errors skipped count as run)
        bool left = false;      // left on an error (answer 3, or leave-silently mode)
        bool exited = false;    // a step called ExitProcedure()
        std::size_t errors = 0; // errors raised, retries included
        std::optional<vb::VbError> lastError;
        std::size_t lastFailingStep = 0;
    };
    Outcome run() const;

    Mode mode() const { return mode_; }

private:
    ErrorSteps(Mode mode, Trap trap);
    Mode mode_;
    Trap trap_;
    std::vector<Step> steps_;
    std::vector<Step> exitSteps_;
};

// Thrown by a step to leave the procedure normally (VB's Exit Sub).
struct ExitProcedureSignal { };
[[noreturn]] void ExitProcedure();

// Runs one body under "On Error Resume Next": returns the error, if any.
std::optional<vb::VbError> ResumeNext(const std::function<void()>& body);

} // namespace ui
