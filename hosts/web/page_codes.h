// The numbers the page and the web host share: the screen model's cell
// kinds and the keys as the page hands them over. Each line names the
// number in page.js, the program's own constant, and its value.
// inline_page.mjs turns the list into the page's `pageCodes` when the
// page is built; web_host.cpp checks every value against the program's
// constant, so that the page cannot drift from the program.
// One entry a line: SANSU_PAGE_CODE(name in the page, program constant, value)
SANSU_PAGE_CODE(cellBlank, cell_blank, 0)
SANSU_PAGE_CODE(cellNarrow, cell_narrow, 1)
SANSU_PAGE_CODE(cellWideLeft, cell_wide_left, 2)
SANSU_PAGE_CODE(cellWideRight, cell_wide_right, 3)
SANSU_PAGE_CODE(cellBar, cell_bar, 4)
SANSU_PAGE_CODE(backspace, backspace_key, 8)
SANSU_PAGE_CODE(enter, enter_key, 13)
SANSU_PAGE_CODE(eraseLine, erase_line_key, 21)
SANSU_PAGE_CODE(escape, escape_key, 27)
SANSU_PAGE_CODE(space, space_key, 32)
SANSU_PAGE_CODE(twoBytes, page_two_bytes, 0x10000)
SANSU_PAGE_CODE(keyWithoutCode, page_key_without_code, 0x20000)
