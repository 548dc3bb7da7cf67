#pragma once

#include <QImage>

#include "platform/tapplication.h"
#include "platform/tbitmap.h"
#include "ui/merivo_card_finder.h"

// Creates the main window as the program does, and takes it down again.
inline MerivoCardFinder::TMerivoCardFinderMainForm* CreateMainForm() {
    platform::Application->CreateForm(MerivoCardFinder::MerivoCardFinderMainForm);
    return MerivoCardFinder::MerivoCardFinderMainForm;
}

inline void DestroyMainForm() {
    delete MerivoCardFinder::MerivoCardFinderMainForm;
    MerivoCardFinder::MerivoCardFinderMainForm = nullptr;
}

// What slot k should hold once face `face` is drawn into a fresh placeholder picture.
inline QImage ExpectedSlotPicture(const MerivoCardFinder::TMerivoCardFinderMainForm& form,
                                  int face) {
    platform::TBitmap expected;
    expected.LoadFromFile(QStringLiteral(":/merivo/placeholder.bmp"));
    form.ImageList1->GetBitmap(face, expected);
    return expected.Image();
}

// The faces the strip shows, read back by comparing each slot with every face.
inline QString ShownFaces(const MerivoCardFinder::TMerivoCardFinderMainForm& form) {
    const platform::TImage* cardSlots[] = {form.Image1, form.Image2, form.Image3, form.Image4,
                                           form.Image5, form.Image6, form.Image7};
    QString faces;
    for (const platform::TImage* slot : cardSlots) {
        QChar shown = u'?';
        for (int face = 0; face < 7; ++face) {
            if (slot->Picture().Image() == ExpectedSlotPicture(form, face)) {
                shown = QChar(u'0' + face);
            }
        }
        faces += shown;
    }
    return faces;
}
