#include "platform/speaking/LearnedChanges.h"

#include <vector>

namespace ado::speaking {

namespace {

constexpr std::size_t kMaxShapes = 512;

} // namespace

bool LearnedChanges::run(const QString& batch, const DatabaseEngine::Deliver& deliver)
{
    if (shapes_.empty())
        return false;
    const std::vector<tsql::Shape> statements = tsql::shapesOfChanges(batch);
    if (statements.empty())
        return false;
    std::vector<DatabaseEngine::LearnedChange*> learned;
    learned.reserve(statements.size());
    for (const tsql::Shape& shape : statements) {
        const auto it = shapes_.find(shape.key);
        if (it == shapes_.end())
            return false;
        learned.push_back(it->second.get());
    }
    ++batchesRun_;
    for (std::size_t k = 0; k < statements.size(); ++k)
        learned[k]->run(statements[k], deliver);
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
        if (!tsql::changesRows(all[k].original))
            continue; // a guarded change (IF EXISTS ... INSERT) is no statement a batch is cut into
        const tsql::Shape shape = tsql::shapeOf(all[k].original);
        if (!shape.valid || shape.count() == 0 || shapes_.count(shape.key))
            continue;
        tsql::ShapeTemplate tpl;
        if (!tsql::makeTemplate(shape, all[k].text, tpl))
            continue;
        std::unique_ptr<DatabaseEngine::LearnedChange> change = engine_.learnChange(std::move(tpl));
        if (!change)
            continue;
        if (shapes_.size() > kMaxShapes)
            shapes_.clear();
        shapes_.emplace(shape.key, std::move(change));
    }
}

} // namespace ado::speaking
