#pragma once

// Everything quilloraModule offers its hosts: the flat Trans_ functions and the exported classes.
#include "quillora/Cipher.h"
#include "quillora/Config.h"
#include "quillora/CorporaExports.h"
#include "quillora/CorporaLib.h"
#include "quillora/CustomStyle.h"
#include "quillora/DialogExports.h"
#include "quillora/Export.h"
#include "quillora/Exports.h"
#include "quillora/Login.h"
#include "quillora/Product.h"
#include "quillora/SettingExports.h"
#include "quillora/Translate.h"
#include "quillora/TranslateConfig.h"
#include "quillora/Update.h"
