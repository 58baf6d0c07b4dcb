/* The peer of vantrelle-render's PNG output: the same sunflower written as a C programmer would
 * write it with cairo. It works out the 901 seeds in long double arithmetic as the program
 * does (with the C library's cosl and sinl), draws the white framed square and the yellow,
 * black-outlined discs without antialiasing, as BM_Cairo does, and writes the surface with
 * cairo's own PNG writer.
 *
 * Usage: vantrelle-cairo-sunflower ROTATION STYLE FILE.PNG (rotation 0 to 2, style 0 or 1). */
#include <cairo.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

enum { Side = 425, SeedSize = 5, LastSeed = 900 };

static double AngleStep(int rotation) {
  const long double pi = 3.14159265358979323846264338327950288L;
  const double phi = (double)((sqrtl(5.0L) + 1.0L) / 2.0L);
  switch (rotation) {
    case 0:
      return (double)(2.0L * pi * phi);
    case 1:
      return 3.8807909250226857;
    default:
      return 3.8841509171655626;
  }
}

static void FillAndOutline(cairo_t* cr, double red, double green, double blue) {
  cairo_set_source_rgb(cr, red, green, blue);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
  cairo_stroke(cr);
}

int main(int argc, char** argv) {
  if (argc != 4) {
    fputs("usage: vantrelle-cairo-sunflower ROTATION STYLE FILE.PNG\n", stderr);
    return 2;
  }
  const int rotation = atoi(argv[1]);
  const int style = atoi(argv[2]);
  const double theta = AngleStep(rotation);
  const int centre = Side / 2;

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Side, Side);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr, 1.0);
  cairo_rectangle(cr, 0.5, 0.5, Side - 1.0, Side - 1.0);
  FillAndOutline(cr, 1.0, 1.0, 1.0);

  for (int i = 0; i <= LastSeed; ++i) {
    int size = SeedSize;
    double distance;
    if (style == 0) {
      distance = (double)(sqrtl((long double)i) * SeedSize);
    } else {
      distance = (double)((long double)(i * SeedSize) / 22);
      size = (int)(SeedSize * ((long double)i / 500.0L));
    }
    const double angle = (double)((long double)i * theta);
    const int x = (int)(cosl(angle) * distance + centre);
    const int y = (int)(sinl(angle) * distance + centre);
    /* The box x - size .. x + size holds the pixels up to x + size - 1, so the disc spans it
     * and its one-pixel outline runs half a pixel inside. */
    const double radius = size > 0 ? size - 0.5 : 0.0;
    cairo_arc(cr, x, y, radius, 0.0, 2.0 * 3.141592653589793);
    FillAndOutline(cr, 1.0, 1.0, 0.0);
  }

  const cairo_status_t status = cairo_surface_write_to_png(surface, argv[3]);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    fprintf(stderr, "vantrelle-cairo-sunflower: %s\n", cairo_status_to_string(status));
    return 1;
  }
  return 0;
}
