#pragma once

#include "platform/engine/DatabaseEngine.h"
#include "platform/tsql/StatementShape.h"
#include "platform/tsql/Translator.h"

#include <QString>
#include <memory>
#include <unordered_map>

namespace ado::speaking {

// The changes a connection learned by shape (see StatementShape): a batch
// made only of changes (a script's run of INSERT statements) runs each one
// of a learned shape from its learned form, with no new translation, and
// each other one translated on its own, its shape learned for it and the
// ones after it (one that cannot be learned runs as translated). Shapes are also learned from the statements of translated
// batches that held only changes, each statement on its own.
class LearnedChanges {
public:
    explicit LearnedChanges(DatabaseEngine& engine) : engine_(engine) { }

    // Runs the batch when each statement of it has a learned shape or
    // translates on its own into one change, of the same text, that the
    // engine compiles (a lone statement only when learned): each reported
    // as it ends. False, with nothing run, otherwise: the batch is then
    // translated whole.
    bool run(const QString& batch, tsql::Target target, const DatabaseEngine::Deliver& deliver);

    // Learns the shapes of a batch's statements from its translation, when
    // it translated whole into changes, one for each statement.
    void learn(const tsql::Translation& translation);

    void clear()
    {
        shapes_.clear();
        learnedForms_ = 0;
    }
    std::size_t size() const { return learnedForms_; }
    // How many batches ran from learned shapes.
    std::size_t batchesRun() const { return batchesRun_; }

private:
    // Learns one change of a translation, by the shape of its original text.
    void learnOne(const tsql::Shape& shape, const tsql::Statement& change);
    // A statement's learned form, or nullptr.
    const std::shared_ptr<DatabaseEngine::LearnedChange>* find(const tsql::Shape& shape) const;

    DatabaseEngine& engine_;
    struct Learned {
        std::shared_ptr<DatabaseEngine::LearnedChange> change; // of a shape with no text of a fixed width
        // Texts the translator wrote to a column's fixed width (padded when
        // shorter): their places, and the learned forms by their lengths.
        bool fixedWidths = false;
        std::vector<std::size_t> widthPlaces;
        std::unordered_map<QString, std::shared_ptr<DatabaseEngine::LearnedChange>> byWidths;
    };
    std::unordered_map<QString, Learned> shapes_; // by shape key
    std::size_t learnedForms_ = 0;
    std::size_t batchesRun_ = 0;
};

} // namespace ado::speaking
