// Keypad buttons that share one face. Every button the skin's style sheet reaches is worked
// through by the sheet one by one when it is first shown, which for the 48 keys of the
// calculator costs more than building the whole window. A pane marked here holds buttons
// (FlatButton) and labels only: while the skin's sheet is made from its colours alone (the skin
// has no style sheet block of its own), the skin engine gives the pane no sheet, gives its
// labels the sheet's text colour in their palette, and puts the sheet on one hidden model
// button instead. Each button of the pane then draws its face with the model's style, as the
// model: the sheet's rules for buttons, for the button's own state, text, picture and font.
#pragma once

class QWidget;

// Marks `pane` as one whose buttons may share a face.
void ShareButtonFace(QWidget* pane);
bool SharesButtonFace(const QWidget* pane);

// The skin engine's side: the pane's model button (null: the buttons draw their own faces).
void SetButtonFaceModel(QWidget* pane, QWidget* model);
// The model whose style draws `button`'s face, or null: that of the pane holding the button.
QWidget* ButtonFaceModel(const QWidget* button);
