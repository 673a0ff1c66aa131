/*
 * Tests ErrorSteps, which runs a procedure as a list of steps under an error trap. When a step
 * throws vb::VbError, the trap receives the error and the step's index, and its answer decides
 * whether that step runs again, the next step follows, or the procedure is left. The atExit block
 * runs however run() ends. The outcome reports whether the run completed, left or exited, how many
 * errors occurred, and the last error. ResumeNext, leaveSilently and ExitProcedure are checked, as
 * is an UnexpectedDialog passing through the trap.
 */
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A small procedure: three statements, the second fails a given number of
// times; the trace shows what ran.
struct Procedure {
    std::string trace;
    int failuresLeft = 1;
    // The steps are taken by value and returned with four blocks added. Those blocks capture this,
    // so the Procedure must outlive the returned steps.
    ui::ErrorSteps make(ui::ErrorSteps steps)
    {
        steps.step([this] { trace += "a"; })
            .step([this] {
                trace += "b";
                // The post-decrement makes the step throw failuresLeft times before it passes and
                // appends "B".
                if (failuresLeft-- > 0)
                    throw vb::VbError(2627, "Clave Duplicada", "db");
                trace += "B";
            })
            .step([this] { trace += "c"; })
            .atExit([this] { trace += "|salir"; });
        return steps;
    }
};

TEST(ErrorSteps, TrapAnswersDecideRetryNextOrLeave)
{
    struct Case {
        int answer;
        int failures;
        std::string trace;
        bool completed;
        std::size_t errors;
    };
    const Case cases[] = {
        {ui::ErrRetry, 2, "abbbBc|salir", true, 2}, // run the failing step again until it passes
        {ui::ErrNext, 1, "abc|salir", true, 1},     // skip the rest of the failing step
        {ui::ErrLeave, 1, "ab|salir", false, 1},    // leave, cleanup still runs
        {ui::vbCancel, 1, "ab|salir", false, 1},    // any other answer leaves
    };
    // ErrNext skips only the rest of step b, so "B" is missing but c still runs.
    for (const auto& c : cases) {
        Procedure p;
        p.failuresLeft = c.failures;
        std::vector<std::pair<long, std::size_t>> seen;
        auto proc = p.make(ui::ErrorSteps([&](const vb::VbError& e, std::size_t step) {
            seen.emplace_back(e.Number(), step);
            return c.answer;
        }));
        const auto outcome = proc.run();
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(p.trace, c.trace);
        EXPECT_EQ(outcome.completed, c.completed);
        EXPECT_EQ(outcome.left, !c.completed);
        EXPECT_EQ(outcome.errors, c.errors);
        ASSERT_EQ(seen.size(), c.errors);
        // Step indexes start at 0, so the second step is 1.
        EXPECT_EQ(seen.front(), (std::pair<long, std::size_t>{2627, 1}));
        ASSERT_TRUE(outcome.lastError.has_value());
        EXPECT_EQ(outcome.lastError->Description(), "Clave Duplicada");
    }
}

TEST(ErrorSteps, ResumeNextSkipsEveryFailingStep)
{
    Procedure p;
    auto proc = p.make(ui::ErrorSteps::resumeNext());
    // The added failing step comes fourth. resumeNext skips both failures: 2 errors, and the last
    // one is 13.
    proc.step([] { throw vb::VbError(13, "Type mismatch"); }).step([&] { p.trace += "d"; });
    const auto outcome = proc.run();
    EXPECT_EQ(p.trace, "abcd|salir");
    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(outcome.errors, 2u);
    EXPECT_EQ(outcome.lastError->Number(), 13);

    // ResumeNext gives an empty optional when the body does not throw, and the error when it does.
    EXPECT_FALSE(ui::ResumeNext([] {}).has_value());
    EXPECT_EQ(ui::ResumeNext([] { throw vb::VbError(94, "Invalid use of Null"); })->Number(), 94);
}

TEST(ErrorSteps, LeaveSilentlyStopsAtFirstErrorWithoutDialog)
{
    ui::DialogScript script; // any dialog would throw UnexpectedDialog
    Procedure p;
    const auto outcome = p.make(ui::ErrorSteps::leaveSilently()).run();
    EXPECT_EQ(p.trace, "ab|salir");
    EXPECT_TRUE(outcome.left);
    EXPECT_TRUE(script.shown().empty());
}

TEST(ErrorSteps, ExitProcedureAndForeignExceptions)
{
    std::string trace;
    auto proc = ui::ErrorSteps([](const vb::VbError&, std::size_t) { return ui::ErrNext; });
    proc.step([&] {
            trace += "a";
            // ExitProcedure ends the run at once: b is skipped, atExit still runs, and the outcome
            // is exited rather than completed.
            ui::ExitProcedure();
        })
        .step([&] { trace += "b"; })
        .atExit([&] { trace += "x"; });
    const auto outcome = proc.run();
    EXPECT_EQ(trace, "ax");
    EXPECT_TRUE(outcome.exited);
    EXPECT_FALSE(outcome.completed);

    // A dialog the test did not expect is not swallowed by the trap.
    ui::DialogScript script;
    trace.clear();
    auto asks = ui::ErrorSteps([](const vb::VbError&, std::size_t) { return ui::ErrNext; });
    asks.step([] { ui::MsgBox("Sin respuesta"); }).atExit([&] { trace += "x"; });
    // The trap would answer ErrNext but is never asked. The UnexpectedDialog leaves run() after
    // atExit has run.
    EXPECT_THROW(asks.run(), ui::UnexpectedDialog);
    EXPECT_EQ(trace, "x");
}

TEST(ErrorSteps, TrapShowingDialogGetsScriptedAnswer)
{
    ui::DialogScript script;
    // The trap returns the MsgBox answer. Retry reruns b, which fails again, and Ignore goes on to
    // c, giving "abbc|salir".
    script.answer(ui::vbRetry).answer(ui::vbIgnore);
    Procedure p;
    p.failuresLeft = 2;
    auto proc = p.make(ui::ErrorSteps([](const vb::VbError& e, std::size_t) {
        return ui::MsgBox("Ha ocurrido el Siguiente Error (" + QString::number(e.Number()) + ") " + e.Description(),
                          ui::vbAbortRetryIgnore + ui::vbCritical, e.Source());
    }));
    proc.run();
    EXPECT_EQ(p.trace, "abbc|salir");
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].prompt, "Ha ocurrido el Siguiente Error (2627) Clave Duplicada");
    EXPECT_EQ(script.shown()[0].title, "db");
}

} // namespace
