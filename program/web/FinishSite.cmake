# Completes the site once the program is linked into it: the icon, the web app manifest, the
# service worker that keeps the site for use offline, and each file compressed beside itself
# (.gz and .br) for servers that send a file's precompressed form.
# -DSITE, -DPAGE_DIR (the page's templates), -DICON (the SVG icon), -DRSVG, -DGZIP, -DBROTLI.
# The script tag that the linker writes names JavaScript's type, which HTML takes as given.
file(READ ${SITE}/index.html page)
string(REPLACE "<script async type=\"text/javascript\" src=" "<script async src=" page "${page}")
file(WRITE ${SITE}/index.html "${page}")

# The explorer's page: the same page and program, started with --explore, with its own title,
# heading and description, and the link back to the sunflower's page.
set(explorer "${page}")
foreach(change IN ITEMS
    "<title>Vantrelle</title>|<title>Vantrelle Explorer</title>"
    "id=\"vantrelle-title\">Vantrelle</h1>|id=\"vantrelle-title\">Vantrelle Explorer</h1>"
    "var Module = { arguments: [] };|var Module = { arguments: [\"--explore\"] };"
    "<a href=\"explore.html\">Vantrelle Explorer: any turn, any number of seeds, the spirals counted</a>|<a href=\"index.html\">Vantrelle: the sunflower and the text about its spirals</a>")
  string(FIND "${change}" "|" bar)
  string(SUBSTRING "${change}" 0 ${bar} from)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${change}" ${bar} -1 to)
  string(FIND "${explorer}" "${from}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "The page has no ${from} for the explorer's page")
  endif()
  string(REPLACE "${from}" "${to}" explorer "${explorer}")
endforeach()
string(REGEX REPLACE "<meta name=\"description\" content=\"[^\"]*\">"
       "<meta name=\"description\" content=\"Vantrelle Explorer draws a sunflower's seed head for any turn per seed and up to 100,000 seeds, fixed or growing, counts its spirals and plays its growth; a link to it opens the same picture.\">"
       explorer "${explorer}")
file(WRITE ${SITE}/explore.html "${explorer}")
file(COPY ${ICON} DESTINATION ${SITE})
# The icon drawn as shapes serves every size; the one PNG is for the browsers that take no SVG
# for an app's icon.
execute_process(COMMAND ${RSVG} -w 192 -h 192 -o ${SITE}/vantrelle-192.png ${ICON}
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(${PAGE_DIR}/manifest.webmanifest.in ${SITE}/manifest.webmanifest COPYONLY)

# The worker lists every file but itself and the compressed copies, and names its cache after
# their contents, so that a new build's worker replaces the old one's files.
file(GLOB names RELATIVE ${SITE} ${SITE}/*)
list(FILTER names EXCLUDE REGEX "(\\.gz|\\.br|^service-worker\\.js)$")
list(SORT names)
set(VANTRELLE_SITE_FILES "\"./\"")
set(hashes "")
foreach(name IN LISTS names)
  string(APPEND VANTRELLE_SITE_FILES ", \"${name}\"")
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND hashes "${name} ${hash}\n")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 VANTRELLE_SITE_VERSION)
configure_file(${PAGE_DIR}/service-worker.js.in ${SITE}/service-worker.js @ONLY)

# Fonts and PNG files are compressed already.
list(APPEND names service-worker.js)
foreach(name IN LISTS names)
  if(name MATCHES "\\.(woff2|png)$")
    continue()
  endif()
  execute_process(COMMAND ${GZIP} -9 -n -k -f ${SITE}/${name} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${BROTLI} -q 11 -f -k ${SITE}/${name} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
