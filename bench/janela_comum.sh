# Sourced by the window-against-batch measurements (responsividade_*.sh), with
# $build set: builds qzt_cli and qzt_medir_resposta, gives the window a runtime
# folder, and defines
#   medir_janela ARGS...  qzt_medir_resposta with ARGS on the display, or on a
#                         virtual one (xvfb-run, else the offscreen platform);
#   taxa CHAVE            the value of "CHAVE: value" on standard input;
#   mediana               the median of the numbers on standard input.
cmake --build "$build" -j2 --target qzt_cli qzt_medir_resposta >/dev/null
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
medir_janela() {
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x800x24" "$build/ferramentas/qzt_medir_resposta" "$@"
  elif [ -z "${DISPLAY:-}" ]; then
    QT_QPA_PLATFORM=offscreen "$build/ferramentas/qzt_medir_resposta" "$@"
  else
    "$build/ferramentas/qzt_medir_resposta" "$@"
  fi
}
taxa() { awk -F': ' -v k="$1" '$1 == k { print $2 }'; }
mediana() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
