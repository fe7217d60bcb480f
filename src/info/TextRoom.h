#pragma once
// Buttons of the information windows whose captions are longer in some languages than the
// design size allows.
class QPushButton;

// Widens the button to hold its caption in its own font, keeping its right edge; never narrows it.
void WidenButtonToText(QPushButton* button);
