# Writes the page template with the font inlined as a data URL, for the page that is one file.
# -DTEMPLATE, -DFONT (a base64 text file) and -DOUTPUT.
file(READ ${FONT} fontBase64)
string(STRIP "${fontBase64}" fontBase64)
set(VANTRELLE_FONT_URL "data:font/woff2;base64,${fontBase64}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
