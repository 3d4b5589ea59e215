<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it_IT">
<context>
    <name>vorquel::ui::CommandLine</name>
    <message>
        <source>aiuto</source>
        <translation>help</translation>
    </message>
    <message>
        <source>versione</source>
        <translation>version</translation>
    </message>
    <message>
        <source>progetto</source>
        <translation>design</translation>
    </message>
    <message>
        <source>manca il valore dell&apos;opzione %1</source>
        <translation>missing value of option %1</translation>
    </message>
    <message>
        <source>opzione sconosciuta: %1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>si apre un solo FILE alla volta, non %1</source>
        <translation>only one FILE opens at a time, not %1</translation>
    </message>
    <message>
        <source>Uso: vorquel [opzioni] [FILE]
Progetta e verifica un filtro attivo passa banda del secondo ordine a retroazione positiva.

Opzioni:
  -h, --help     mostra questo aiuto ed esce
  -v, --version  mostra la versione ed esce

Argomenti:
  FILE           un progetto di Vorquel (.vorquel) da aprire all&apos;avvio
</source>
        <translation>Usage: vorquel [options] [FILE]
Designs and checks a second-order active band-pass filter with positive feedback.

Options:
  -h, --help     show this help and exit
  -v, --version  show the version and exit

Arguments:
  FILE           a Vorquel design (.vorquel) to open at start
</translation>
    </message>
    <message>
        <source>vorquel: %1
Per l&apos;aiuto: vorquel --help
</source>
        <translation>vorquel: %1
For help: vorquel --help
</translation>
    </message>
</context>
<context>
    <name>vorquel::ui::Form1</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Nuovo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Apri…</source>
        <translation>&amp;Open…</translation>
    </message>
    <message>
        <source>Apri &amp;recenti</source>
        <translation>Open &amp;Recent</translation>
    </message>
    <message>
        <source>&amp;Salva</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Salva &amp;con nome…</source>
        <translation>Save &amp;As…</translation>
    </message>
    <message>
        <source>Esporta netlist &amp;SPICE…</source>
        <translation>&amp;Export SPICE netlist…</translation>
    </message>
    <message>
        <source>&amp;Relazione PDF…</source>
        <translation>&amp;PDF report…</translation>
    </message>
    <message>
        <source>&amp;Esci</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Strumenti</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>Verifica con &amp;ngspice</source>
        <translation>&amp;Check with ngspice</translation>
    </message>
    <message>
        <source>&amp;Aiuto</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Informazioni su Vorquel</source>
        <translation>&amp;About Vorquel</translation>
    </message>
    <message>
        <source>&amp;Lingua</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>La lingua scelta sarà usata dal prossimo avvio di Vorquel.</source>
        <translation>The chosen language will be used from the next start of Vorquel.</translation>
    </message>
    <message>
        <source>Filtro attivo passa banda del secondo ordine a retroazione positiva, progetto</source>
        <translation>Second-order active band-pass filter with positive feedback: design</translation>
    </message>
    <message>
        <source>Dati: fo; B; R; RA determinare: C; A; RB</source>
        <translation>Given: fo; B; R; RA find: C; A; RB</translation>
    </message>
    <message>
        <source>A= amplificazione a frequenza di centrobanda fo espressa in dB </source>
        <translation>A= gain at the centre frequency fo in dB</translation>
    </message>
    <message>
        <source>B= larghezza di banda a -3 dB espressa in Hz</source>
        <translation>B= bandwidth at -3 dB in Hz</translation>
    </message>
    <message>
        <source>fo = frequenza di centro banda</source>
        <translation>fo = centre frequency</translation>
    </message>
    <message>
        <source>Verifica</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Dati: R;C;RA;RB; f determinare: Vo/Vi in modulo e fase</source>
        <translation>Given: R;C;RA;RB; f find: |Vo/Vi| and phase</translation>
    </message>
    <message>
        <source>Per assegnare un probabile valore a R, scegliere fo e cliccare su &quot;dimensiona&quot;</source>
        <translation>To suggest a value for R, choose fo and click &quot;Size R&quot;</translation>
    </message>
    <message>
        <source>Dimensiona </source>
        <translation>Size R</translation>
    </message>
    <message>
        <source>Calcola</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>Azzera</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Esci</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Calcola Vo/Vi </source>
        <translation>Calculate Vo/Vi</translation>
    </message>
    <message>
        <source>fase</source>
        <translation>φ</translation>
    </message>
    <message>
        <source>Grafico di Vo/Vi</source>
        <translation>Graph of Vo/Vi</translation>
    </message>
    <message>
        <source>punti</source>
        <translation>points</translation>
    </message>
    <message>
        <source>Vista in 2fo</source>
        <translation>View in 2fo</translation>
    </message>
    <message>
        <source>Vista panoramica in 20fo</source>
        <translation>Wide view in 20fo</translation>
    </message>
    <message>
        <source>Progetto</source>
        <translation>Design</translation>
    </message>
    <message>
        <source>Valore suggerito di R</source>
        <translation>Suggested value of R</translation>
    </message>
    <message>
        <source>Grafico</source>
        <translation>Graph</translation>
    </message>
    <message>
        <source>Dimensiona</source>
        <translation>Size R</translation>
    </message>
    <message>
        <source>Calcola Vo/Vi</source>
        <translation>Calculate Vo/Vi</translation>
    </message>
    <message>
        <source>fase [°]</source>
        <translation>phase [°]</translation>
    </message>
    <message>
        <source>N punti</source>
        <translation>N points</translation>
    </message>
    <message>
        <source>Prima verifica il circuito con &quot;Calcola Vo/Vi &quot; (o disegnane il grafico): la netlist usa i valori di R, C, RA e RB verificati.</source>
        <translation>First check the circuit with &quot;Calculate Vo/Vi&quot; (or draw its graph): the netlist uses the checked values of R, C, RA and RB.</translation>
    </message>
    <message>
        <source>Esporta netlist SPICE</source>
        <translation>Export SPICE netlist</translation>
    </message>
    <message>
        <source>Netlist SPICE (*.cir *.sp *.net)</source>
        <translation>SPICE netlist (*.cir *.sp *.net)</translation>
    </message>
    <message>
        <source>errore di scrittura</source>
        <translation>write error</translation>
    </message>
    <message>
        <source>Simulazione con ngspice…</source>
        <translation>Simulating with ngspice…</translation>
    </message>
    <message>
        <source>Progetto: fo = %1, B = %2</source>
        <translation>Design: fo = %1, B = %2</translation>
    </message>
    <message>
        <source>Dati: fo, B, R, RA. Risultati: C, A (amplificazione a centro banda), RB.</source>
        <translation>Given: fo, B, R, RA. Results: C, A (centre-band gain), RB.</translation>
    </message>
    <message>
        <source>R suggerita [Ω]</source>
        <translation>Suggested R [Ω]</translation>
    </message>
    <message>
        <source>Il circuito verificato qui sotto è quello del progetto: %1.</source>
        <translation>The circuit checked below is the design&apos;s: %1.</translation>
    </message>
    <message>
        <source>Il circuito verificato qui sotto (%1) non è quello del progetto: i valori commerciali sono del progetto, le altre sezioni del circuito verificato.</source>
        <translation>The circuit checked below (%1) is not the design&apos;s: the standard values are the design&apos;s, the other sections are of the checked circuit.</translation>
    </message>
    <message>
        <source>Non compreso: i campi del progetto non danno un progetto (%1).</source>
        <translation>Not included: the design fields give no design (%1).</translation>
    </message>
    <message>
        <source>Schema</source>
        <translation>Schematic</translation>
    </message>
    <message>
        <source>Verifica: %1</source>
        <translation>Check: %1</translation>
    </message>
    <message>
        <source>Grafico in 2fo: %1</source>
        <translation>Graph in 2fo: %1</translation>
    </message>
    <message>
        <source>Modulo (nero) e fase (rosso) di G(f) = Vo/Vi da 0 a 2fo, con %1 punti.</source>
        <translation>Magnitude (black) and phase (red) of G(f) = Vo/Vi from 0 to 2fo, with %1 points.</translation>
    </message>
    <message>
        <source>Grafico panoramico in 20fo: %1</source>
        <translation>Wide graph in 20fo: %1</translation>
    </message>
    <message>
        <source>Modulo (nero) e fase (rosso) di G(f) = Vo/Vi da 0 a 20fo, con %1 punti.</source>
        <translation>Magnitude (black) and phase (red) of G(f) = Vo/Vi from 0 to 20fo, with %1 points.</translation>
    </message>
    <message>
        <source>Relazione PDF</source>
        <translation>PDF report</translation>
    </message>
    <message>
        <source>relazione_vorquel.pdf</source>
        <translation>vorquel_report.pdf</translation>
    </message>
    <message>
        <source>Documento PDF (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>Relazione: filtro attivo passa banda del secondo ordine a retroazione positiva</source>
        <translation>Report: second-order active band-pass filter with positive feedback</translation>
    </message>
    <message>
        <source>il documento non è riuscito</source>
        <translation>the document could not be made</translation>
    </message>
    <message>
        <source>Altri menu</source>
        <translation>More menus</translation>
    </message>
    <message>
        <source>Vorquel %1
Progetto e verifica di un filtro attivo passa banda del secondo ordine a retroazione positiva.

Licenza: GNU General Public License, versione 3 o successiva.
Contatto: %2
Qt %3</source>
        <translation>Vorquel %1
Design and check of a second-order active band-pass filter with positive feedback.

Licence: GNU General Public License, version 3 or later.
Contact: %2
Qt %3</translation>
    </message>
</context>
<context>
    <name>vorquel::ui::Workbench</name>
    <message>
        <source>&amp;Valori commerciali…</source>
        <translation>&amp;Standard values…</translation>
    </message>
    <message>
        <source>Analisi delle &amp;tolleranze…</source>
        <translation>&amp;Tolerance analysis…</translation>
    </message>
    <message>
        <source>Diagramma di &amp;Bode…</source>
        <translation>&amp;Bode plot…</translation>
    </message>
    <message>
        <source>&amp;Risposta nel tempo…</source>
        <translation>Time &amp;response…</translation>
    </message>
    <message>
        <source>R&amp;umore…</source>
        <translation>&amp;Noise…</translation>
    </message>
    <message>
        <source>&amp;Segnale massimo…</source>
        <translation>&amp;Maximum signal…</translation>
    </message>
    <message>
        <source>Non compresa: i risultati della finestra sono di un altro circuito; ricalcolali per %1 per averli nella relazione.</source>
        <translation>Not included: the window&apos;s results are of another circuit; recalculate them for %1 to have them in the report.</translation>
    </message>
</context>
</TS>
