#pragma once

// String-table ids of the image file and clipboard operations.
constexpr int IDS_UNSUPPORTED_EXTENSION = 3169;
constexpr int IDS_CANNOT_SAVE_READ_ONLY_MEDIUM = 3171;
constexpr int IDS_UNSUPPORTED_IMAGE_FILE = 3223;
constexpr int IDS_FORMAT_ERROR_NOT_SAVED = 3232;
constexpr int IDS_CANNOT_CONVERT_TO_EPS = 47335;
constexpr int IDS_CANNOT_CONVERT_TO_PCD = 47336;
constexpr int IDS_CANNOT_CONVERT_TO_ICO = 47337;
constexpr int IDS_CANNOT_CONVERT_TO_CUR = 47338;
