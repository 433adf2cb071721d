/*
 * Numbers the dialog templates, pictures, the list menu and its commands, and the controls that
 * the templates place, grouped by where they are used. A picture's number becomes part of its file
 * name in LoadBitmap and LoadIcon, so it has to match the picture file. DialogResource and
 * MenuResource switch on the IDD and IDR values.
 */
#pragma once
#include "platform/StandardIds.h"
// Numeric ids of the program's resources and controls. Tests find controls by these ids too.

// Dialog templates
constexpr int IDD_ABOUTBOX = 100;
constexpr int IDD_ADDFILES = 129;
constexpr int IDD_OUTPUT = 145;
constexpr int IDD_SETVIEW = 152;
constexpr int IDD_IMAGESETTINGS = 166;
constexpr int IDD_IMAGEEFFECTS = 167;

// Icons
constexpr int IDR_MAINFRAME = 128;
// LoadIcon(IDI_ABOUT) reads ":/res/icon151.png".
constexpr int IDI_ABOUT = 151;

// Bitmaps
constexpr int IDB_SIDEPICTURE = 133;
// Example: LoadBitmap(IDB_ADDFOLDER) reads ":/res/bitmap155.png".
constexpr int IDB_ADDFOLDER = 155;
constexpr int IDB_ADDIMAGES = 156;
constexpr int IDB_BROWSE = 157;
constexpr int IDB_REMOVEALL = 160;
constexpr int IDB_REMOVE = 161;
constexpr int IDB_SETVIEW = 162;
constexpr int IDB_ABOUTBACKGROUND = 172;

// Menu of the input list and its commands
constexpr int IDR_LISTMENU = 154;
// OnCommand keys its handlers on these values, and the menu table gives them to its entries, so
// both sides must use the same constants.
constexpr int ID_MENU_ADDFOLDER = 1050;
constexpr int ID_MENU_ADDIMAGES = 32775;
constexpr int ID_MENU_REMOVE = 32776;
constexpr int ID_MENU_REMOVEALL = 32777;

// The sheet
constexpr int IDC_ABOUT_BUTTON = 1110;

// Page 1: input list and output location
constexpr int IDC_LIST_FILES = 1001;
// GetDlgItem searches a single window, so an id need be unique only within its own template.
constexpr int IDC_ADD_IMAGES = 1002;
constexpr int IDC_REMOVE = 1003;
constexpr int IDC_REMOVE_ALL = 1004;
constexpr int IDC_EDIT_OUTPUT = 1031;
constexpr int IDC_BROWSE = 1037;
constexpr int IDC_SET_VIEW = 1047;
constexpr int IDC_ADD_FOLDER = 1049;
constexpr int IDC_AXIMAGE_INPUT = 1199;
// Each page's side picture has its own control id (1203 to 1206), while all four templates show
// the same IDB_SIDEPICTURE bitmap.
constexpr int IDC_SIDE_PICTURE_1 = 1203;

// Page 2: size and orientation
constexpr int IDC_PERCENTAGE = 1009;
constexpr int IDC_USER_DEFINED = 1135;
constexpr int IDC_EDIT_PERCENT = 1134;
constexpr int IDC_SPIN_PERCENT = 1148;
constexpr int IDC_CHECK_WIDTH = 1136;
constexpr int IDC_EDIT_WIDTH = 1013;
constexpr int IDC_SPIN_WIDTH = 1142;
constexpr int IDC_CHECK_HEIGHT = 1066;
constexpr int IDC_EDIT_HEIGHT = 1015;
constexpr int IDC_SPIN_HEIGHT = 1143;
constexpr int IDC_COMBO_FLIP = 1078;
constexpr int IDC_COMBO_ROTATION = 1144;
constexpr int IDC_EDIT_DEGREES = 1068;
constexpr int IDC_SPIN_DEGREES = 1146;
constexpr int IDC_COMBO_POLICY = 1147;
constexpr int IDC_STATIC_PIXELS = 1202;
constexpr int IDC_SIDE_PICTURE_2 = 1205;

// Page 3: effects, naming and format
constexpr int IDC_CHECK_COLORIZE = 1056;
constexpr int IDC_EDIT_HUE = 1085;
constexpr int IDC_SPIN_HUE = 1090;
constexpr int IDC_EDIT_SATURATION = 1200;
constexpr int IDC_SPIN_SATURATION = 1201;
constexpr int IDC_CHECK_LIGHT = 1086;
constexpr int IDC_EDIT_BRIGHTNESS = 1087;
constexpr int IDC_SPIN_BRIGHTNESS = 1073;
constexpr int IDC_EDIT_CONTRAST = 1089;
constexpr int IDC_SPIN_CONTRAST = 1074;
constexpr int IDC_CHECK_JPEG_QUALITY = 1179;
constexpr int IDC_SLIDER_QUALITY = 1160;
constexpr int IDC_STATIC_QUALITY = 1161;
constexpr int IDC_STATIC_PERCENT = 1207;
constexpr int IDC_CHECK_NAMING = 1178;
constexpr int IDC_RADIO_PREFIX_SUFFIX = 1177;
constexpr int IDC_RADIO_COUNTER = 1176;
constexpr int IDC_EDIT_PREFIX = 1169;
constexpr int IDC_EDIT_SUFFIX = 1170;
constexpr int IDC_COMBO_FORMAT = 1072;
constexpr int IDC_SIDE_PICTURE_3 = 1204;

// Page 4: the run
constexpr int IDC_LIST_RESULTS = 1029;
constexpr int IDC_AXIMAGE_OUTPUT = 1032;
constexpr int IDC_STATIC_OUTPUT_LOCATION = 1044;
constexpr int IDC_FOLDER_LINK = 1046;
constexpr int IDC_SIDE_PICTURE_4 = 1206;

// Look chooser
constexpr int IDC_COMBO_LOOK = 1048;

// About box
constexpr int IDC_STATIC_VERSION = 1039;
constexpr int IDC_LINK_WEBSITE = 1041;
constexpr int IDC_LINK_SUPPORT = 1042;
constexpr int IDC_LINK_SALES = 1043;
