#pragma once
#include "platform/DialogTemplate.h"
#include "platform/Menu.h"

// The dialog template with that resource id (IDD_...).
const DialogTemplate& DialogResource(int id);
// The menu with that resource id (IDR_...).
const MenuTemplate& MenuResource(int id);
