#include "platform/speaking/LearnedChanges.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace ado::speaking {

namespace {

constexpr std::size_t kMaxShapes = 512;

// A text literal's value as the translator reads it: without its N and
// quotes, each doubled quote one; empty for any other literal.
std::optional<QString> textValue(QStringView literal)
{
    if (literal.startsWith(u'N') || literal.startsWith(u'n'))
        literal = literal.mid(1);
    if (literal.size() < 2 || literal.front() != u'\'' || literal.back() != u'\'')
        return std::nullopt;
    QString value = literal.mid(1, literal.size() - 2).toString();
    value.replace(QLatin1String("''"), QLatin1String("'"));
    return value;
}

} // namespace

namespace {

// The lengths of the texts in those places, as a learned form of a shape
// with texts of a fixed width is kept by.
QString widthsOf(const tsql::Shape& shape, const std::vector<std::size_t>& places)
{
    QString widths;
    for (const std::size_t i : places) {
        const std::optional<QString> value = i < shape.count() ? textValue(shape.literal(i)) : std::nullopt;
        widths += QString::number(value ? value->size() : -1) + QLatin1Char(',');
    }
    return widths;
}

} // namespace

const std::shared_ptr<DatabaseEngine::LearnedChange>* LearnedChanges::find(const tsql::Shape& shape) const
{
    const auto it = shapes_.find(shape.key);
    if (it == shapes_.end())
        return nullptr;
    const Learned& entry = it->second;
    if (!entry.fixedWidths)
        return entry.change ? &entry.change : nullptr;
    const auto form = entry.byWidths.find(widthsOf(shape, entry.widthPlaces));
    return form == entry.byWidths.end() ? nullptr : &form->second;
}

bool LearnedChanges::run(const QString& batch, tsql::Target target, const DatabaseEngine::Deliver& deliver)
{
    const std::vector<tsql::Shape> statements = tsql::shapesOfChanges(batch);
    if (statements.empty())
        return false;
    if (statements.size() == 1) {
        // A lone statement: of a learned form, or new (its translation is
        // then kept by its text).
        const auto* form = find(statements.front());
        if (!form)
            return false;
        const std::shared_ptr<DatabaseEngine::LearnedChange> change = *form; // kept while it runs
        ++batchesRun_;
        change->run(statements.front(), deliver);
        return true;
    }
    // Each statement's learned form, or its translation on its own (then
    // learned for the statements after it).
    std::vector<std::shared_ptr<DatabaseEngine::LearnedChange>> learned(statements.size());
    std::vector<tsql::Statement> alone;
    for (std::size_t k = 0; k < statements.size(); ++k) {
        if (const auto* form = find(statements[k])) {
            learned[k] = *form;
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
        if (const auto* form = find(statements[k])) {
            learned[k] = *form;
            continue;
        }
        alone.push_back(std::move(t.statements.front()));
    }
    if (!alone.empty() && !engine_.compile(alone).empty())
        return false; // the whole batch's translation reports it
    ++batchesRun_;
    std::size_t next = 0; // the next statement translated on its own
    // Each run of learned statements goes to the engine at once.
    std::vector<DatabaseEngine::LearnedStep> steps;
    for (std::size_t k = 0; k < statements.size(); ++k) {
        if (learned[k]) {
            steps.push_back({learned[k].get(), &statements[k]});
            continue;
        }
        if (!steps.empty()) {
            engine_.runChanges(steps, deliver);
            steps.clear();
        }
        if (!engine_.run(alone[next++], false, deliver))
            return true; // it could not be compiled after all: the batch ends there
    }
    if (!steps.empty())
        engine_.runChanges(steps, deliver);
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
    if (!shape.valid || shape.count() == 0)
        return;
    // Texts written to a column's fixed width: a text of another length
    // would be written otherwise, so the learned form is kept for texts of
    // these lengths in those places (each place holding such a value).
    const bool fixed = !change.fixedWidthTexts.empty();
    std::vector<std::size_t> places;
    for (const auto& [value, width] : change.fixedWidthTexts) {
        bool found = false;
        for (std::size_t i = 0; i < shape.count(); ++i) {
            if (textValue(shape.literal(i)) != value)
                continue;
            found = true;
            if (std::find(places.begin(), places.end(), i) == places.end())
                places.push_back(i);
        }
        if (!found)
            return; // written from no literal of the statement: not learned
    }
    std::sort(places.begin(), places.end());
    const QString widths = fixed ? widthsOf(shape, places) : QString();
    if (const auto it = shapes_.find(shape.key); it != shapes_.end()) {
        const Learned& known = it->second;
        if (known.fixedWidths != fixed || (fixed && known.widthPlaces != places))
            return; // not told apart from what was learned before
        if (fixed ? known.byWidths.count(widths) > 0 : known.change != nullptr)
            return;
    }
    tsql::ShapeTemplate tpl;
    if (!tsql::makeTemplate(shape, change.text, tpl, fixed))
        return;
    std::shared_ptr<DatabaseEngine::LearnedChange> learned = engine_.learnChange(std::move(tpl));
    if (!learned)
        return;
    if (learnedForms_ > kMaxShapes)
        clear();
    Learned& entry = shapes_[shape.key];
    entry.fixedWidths = fixed;
    if (fixed) {
        entry.widthPlaces = std::move(places);
        entry.byWidths.emplace(widths, std::move(learned));
    } else {
        entry.change = std::move(learned);
    }
    ++learnedForms_;
}

} // namespace ado::speaking
