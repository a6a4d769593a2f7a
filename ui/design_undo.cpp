/*
 * Turns recorded design steps into QUndoCommands whose undo and redo replay them on the shared
 * context.
 */
#include "ui/design_undo.h"

#include <utility>

#include "app/design_steps.h"

namespace elemira {

DesignUndoCommand::DesignUndoCommand(AppContext& ctx, DesignStep step)
    : QUndoCommand(QString::fromStdString(step.name)), ctx_(ctx), step_(std::move(step)) {}

void DesignUndoCommand::undo() { UndoStep(ctx_, step_); }

void DesignUndoCommand::redo() {
    // Skips the redo that QUndoStack::push makes at once, because the change was already made.
    if (done_) {
        done_ = false;
        return;
    }
    RedoStep(ctx_, step_);
}

void UndoStackHistory::Record(DesignStep step) { stack_.push(new DesignUndoCommand(ctx_, std::move(step))); }

void UndoStackHistory::Forget() { stack_.clear(); }

}  // namespace elemira
