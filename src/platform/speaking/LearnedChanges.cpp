#include "platform/speaking/LearnedChanges.h"

#include <vector>

namespace ado::speaking {

namespace {

constexpr std::size_t kMaxShapes = 512;

} // namespace

bool LearnedChanges::run(const QString& batch, tsql::Target target, const DatabaseEngine::Deliver& deliver)
{
    const std::vector<tsql::Shape> statements = tsql::shapesOfChanges(batch);
    if (statements.empty())
        return false;
    if (statements.size() == 1) {
        // A lone statement: of a learned shape, or new (its translation is
        // then kept by its text).
        const auto it = shapes_.find(statements.front().key);
        if (it == shapes_.end())
            return false;
        const std::shared_ptr<DatabaseEngine::LearnedChange> change = it->second; // kept while it runs
        ++batchesRun_;
        change->run(statements.front(), deliver);
        return true;
    }
    // Each statement's learned form, or its translation on its own (then
    // learned for the statements after it).
    std::vector<std::shared_ptr<DatabaseEngine::LearnedChange>> learned(statements.size());
    std::vector<tsql::Statement> alone;
    for (std::size_t k = 0; k < statements.size(); ++k) {
        if (const auto it = shapes_.find(statements[k].key); it != shapes_.end()) {
            learned[k] = it->second;
            continue;
        }
        tsql::Translation t;
        try {
            t = tsql::translate(statements[k].text, engine_.schema(), target);
        } catch (...) {
            return false; // the schema could not be read: the whole batch's translation says why
        }
        // One change of the same text: the batch was cut where the parser
        // cuts it.
        if (!t.ok || t.statements.size() != 1 || t.statements.front().kind != tsql::Statement::Kind::Change
            || t.statements.front().original != statements[k].text)
            return false;
        // Its shape is the one read from the batch: the same text's.
        learnOne(statements[k], t.statements.front());
        // Learned from it: it runs from its learned form too, compiled once.
        if (const auto it = shapes_.find(statements[k].key); it != shapes_.end()) {
            learned[k] = it->second;
            continue;
        }
        alone.push_back(std::move(t.statements.front()));
    }
    if (!alone.empty() && !engine_.compile(alone).empty())
        return false; // the whole batch's translation reports it
    ++batchesRun_;
    std::size_t next = 0; // the next statement translated on its own
    for (std::size_t k = 0; k < statements.size(); ++k) {
        if (learned[k]) {
            learned[k]->run(statements[k], deliver);
            continue;
        }
        if (!engine_.run(alone[next++], false, deliver))
            break; // it could not be compiled after all: the batch ends there
    }
    return true;
}

void LearnedChanges::learn(const tsql::Translation& translation)
{
    using Kind = tsql::Statement::Kind;
    const std::vector<tsql::Statement>& all = translation.statements;
    if (!translation.ok || all.empty())
        return;
    for (const tsql::Statement& st : all)
        if (st.kind != Kind::Change)
            return;
    for (std::size_t k = 0; k < all.size(); ++k) {
        // A statement that became two (or two alike, side by side) is not
        // told apart from its neighbour: neither is learned.
        if ((k > 0 && all[k - 1].original == all[k].original)
            || (k + 1 < all.size() && all[k + 1].original == all[k].original))
            continue;
        if (tsql::changesRows(all[k].original))
            learnOne(tsql::shapeOf(all[k].original), all[k]);
    }
}

void LearnedChanges::learnOne(const tsql::Shape& shape, const tsql::Statement& change)
{
    if (!tsql::changesRows(change.original))
        return; // a guarded change (IF EXISTS ... INSERT) is no statement a batch is cut into
    if (!shape.valid || shape.count() == 0 || shapes_.count(shape.key))
        return;
    tsql::ShapeTemplate tpl;
    if (!tsql::makeTemplate(shape, change.text, tpl))
        return;
    std::shared_ptr<DatabaseEngine::LearnedChange> learned = engine_.learnChange(std::move(tpl));
    if (!learned)
        return;
    if (shapes_.size() > kMaxShapes)
        shapes_.clear();
    shapes_.emplace(shape.key, std::move(learned));
}

} // namespace ado::speaking
