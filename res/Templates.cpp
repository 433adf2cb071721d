/*
 * Maps each dialog resource id to its template. Each template is defined in its own source file
 * and is reached here through the extern declarations.
 */
#include "res/Templates.h"

#include "res/resource.h"

#include <QtGlobal>

extern const DialogTemplate kDialogAbout;
extern const DialogTemplate kDialogAddFiles;
extern const DialogTemplate kDialogOutput;
extern const DialogTemplate kDialogImageSettings;
extern const DialogTemplate kDialogImageEffects;
extern const DialogTemplate kDialogSetView;

const DialogTemplate& DialogResource(int id)
{
    switch (id) {
    case IDD_ABOUTBOX:
        return kDialogAbout;
    case IDD_ADDFILES:
        return kDialogAddFiles;
    case IDD_OUTPUT:
        return kDialogOutput;
    case IDD_IMAGESETTINGS:
        return kDialogImageSettings;
    case IDD_IMAGEEFFECTS:
        return kDialogImageEffects;
    case IDD_SETVIEW:
        return kDialogSetView;
    }
    // An id with no case ends the program through qFatal, so the caller always gets a template.
    qFatal("no dialog template %d", id);
}
