# Writes the page template with the font inlined as a data URL, for the page that is one file.
# -DTEMPLATE, -DFONT and -DMEMO_FONT (base64 text files) and -DOUTPUT.
file(READ ${FONT} fontBase64)
string(STRIP "${fontBase64}" fontBase64)
set(VANTRELLE_FONT_URL "data:font/woff2;base64,${fontBase64}")
file(READ ${MEMO_FONT} memoBase64)
string(STRIP "${memoBase64}" memoBase64)
set(VANTRELLE_MEMO_FONT_URL "data:font/woff2;base64,${memoBase64}")
# One file has nothing beside it to link or to keep.
set(VANTRELLE_PAGE_LINKS [=[<link rel="icon" href="data:,">]=])
set(VANTRELLE_PAGE_IS_SITE false)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
