# Draws the transform rows of the benchmark table as SVG: speed by length, ours beside FFTW's, a panel for each family.
BEGIN {
  FS = " *[|] *"
  width = 430; height = 210; left = 44; top = 28; plotWidth = 370; plotHeight = 150
  ours = "#0969da"; peer = "#d1600a"
}

$2 ~ /^[FD]FTFwd_.*\/[0-9]+$/ && $3 > 0 {
  split($2, name, "/")
  if (!(name[1] in points)) families[count++] = name[1]
  i = points[name[1]]++
  order = log(name[2]) / log(2)
  flops = (name[1] ~ /RTo/ ? 2.5 : 5) * name[2] * order
  x[name[1], i] = order; y[name[1], i, ours] = flops / $3; y[name[1], i, peer] = flops / $5
}

function text(atX, atY, anchor, content) {
  printf "<text x='%.0f' y='%.0f' text-anchor='%s'>%s</text>\n", atX, atY, anchor, content
}

# Powers of two are joined by a line; other lengths are too irregular for that.
function series(family, colour, xScale, yScale,    i, atX, atY, line) {
  for (i = 0; i < points[family]; ++i) {
    atX = left + xScale * x[family, i]; atY = top + plotHeight - yScale * y[family, i, colour]
    printf "<circle cx='%.0f' cy='%.0f' r='2' fill='%s'/>", atX, atY, colour
    line = line sprintf("%.0f,%.0f ", atX, atY)
  }
  if (family ~ /^FFT/) printf "<polyline points='%s' fill='none' stroke='%s'/>", line, colour
  print ""
}

function panel(family,    i, longest, fastest, step, at) {
  for (i = 0; i < points[family]; ++i) {
    if (x[family, i] > longest) longest = x[family, i]
    if (y[family, i, ours] > fastest) fastest = y[family, i, ours]
    if (y[family, i, peer] > fastest) fastest = y[family, i, peer]
  }
  step = 5 * (int(fastest / 20) + 1)
  text(left, top - 8, "start", "zeps" family)
  for (i = 0; i <= 4; ++i) {
    at = top + plotHeight * (1 - i / 4)
    printf "<path d='M%d %.0fh%d' stroke='#ddd'/>", left, at, plotWidth
    text(left - 6, at + 4, "end", i * step)
  }
  for (i = 4; i <= longest; i += 4) text(left + plotWidth * i / longest, top + plotHeight + 15, "middle", 2 ^ i)
  series(family, peer, plotWidth / longest, plotHeight / (4 * step))
  series(family, ours, plotWidth / longest, plotHeight / (4 * step))
}

END {
  rows = int((count + 1) / 2)
  printf "<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' font-family='sans-serif' font-size='12'>\n",
         2 * width, 30 + rows * height
  print "<rect width='100%' height='100%' fill='white'/>"
  text(width, 20, "middle", "<tspan fill='" ours "'>zeps</tspan> and <tspan fill='" peer "'>FFTW</tspan> by length N: " \
       "5 N log2 N operations (half for real data) per nanosecond. Higher is faster.")
  for (k = 0; k < count; ++k) {
    printf "<g transform='translate(%d %d)'>\n", int(k / rows) * width, 30 + k % rows * height
    panel(families[k])
    print "</g>"
  }
  print "</svg>"
}
