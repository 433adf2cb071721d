#pragma once
#include "platform/DialogTemplate.h"

// The dialog template with that resource id (IDD_...).
const DialogTemplate& DialogResource(int id);
