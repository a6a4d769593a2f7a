#pragma once
// The desktop's history of the design: each step the commands record
// (app/design_steps.h) becomes a QUndoCommand on the main window's one
// QUndoStack, so Edit, Undo and Redo (Ctrl+Z, Ctrl+Shift+Z) walk it. File
// New and File Open clear the stack. The stack's clean index is the design
// as last saved: the main window keeps the unsaved mark in step with it.

#include <QUndoCommand>
#include <QUndoStack>
#include <functional>

#include "app/context.h"
#include "app/step_history.h"

namespace elemira {

// One step of the design. It is pushed after its command has made the
// change, so its first redo, which QUndoStack::push calls, does nothing.
class DesignUndoCommand : public QUndoCommand {
public:
    DesignUndoCommand(AppContext& ctx, DesignStep step);
    void undo() override;
    void redo() override;
    const DesignStep& Step() const { return step_; }

private:
    AppContext& ctx_;
    DesignStep step_;
    bool done_ = true;  // the command has already made the change
};

// The context's history, kept on a QUndoStack.
class UndoStackHistory : public StepHistory {
public:
    UndoStackHistory(AppContext& ctx, QUndoStack& stack) : ctx_(ctx), stack_(stack) {}
    void Record(DesignStep step) override;
    void Forget() override;

private:
    AppContext& ctx_;
    QUndoStack& stack_;
};

}  // namespace elemira
