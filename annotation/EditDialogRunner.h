#pragma once

class QDialog;

// Runs a dialog of the editor view's commands through the runner the view
// was given (tests answer without a user); true when accepted.
bool RunEditDialog(QDialog& dialog);
