<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it_IT">
<context>
    <name>vorquel::ui::BomPanel</name>
    <message>
        <source>riferimento</source>
        <translation>reference</translation>
    </message>
    <message>
        <source>valore</source>
        <translation>value</translation>
    </message>
    <message>
        <source>serie</source>
        <translation>series</translation>
    </message>
    <message>
        <source>tolleranza</source>
        <translation>tolerance</translation>
    </message>
    <message>
        <source>quantità</source>
        <translation>quantity</translation>
    </message>
    <message>
        <source>nota</source>
        <translation>note</translation>
    </message>
    <message>
        <source>Circuito</source>
        <translation>Circuit</translation>
    </message>
    <message>
        <source>circuito analizzato</source>
        <translation>analysed circuit</translation>
    </message>
    <message>
        <source>valori commerciali più vicini</source>
        <translation>nearest standard values</translation>
    </message>
    <message>
        <source>valori commerciali migliori</source>
        <translation>best standard values</translation>
    </message>
    <message>
        <source>Resistori</source>
        <translation>Resistors</translation>
    </message>
    <message>
        <source>Condensatori</source>
        <translation>Capacitors</translation>
    </message>
    <message>
        <source>Esporta distinta (CSV)…</source>
        <translation>Export bill of materials (CSV)…</translation>
    </message>
    <message>
        <source>Con la taratura: %1 fissa e trimmer %2 al posto di %3 (piano calcolato sul circuito analizzato).</source>
        <translation>With trimming: %1 fixed and trimmer %2 in place of %3 (plan worked out on the analysed circuit).</translation>
    </message>
    <message>
        <source>Esporta distinta</source>
        <translation>Export bill of materials</translation>
    </message>
    <message>
        <source>Dati CSV (*.csv)</source>
        <translation>CSV data (*.csv)</translation>
    </message>
    <message>
        <source>errore di scrittura</source>
        <translation>write error</translation>
    </message>
    <message>
        <source>quantità %1</source>
        <translation>quantity %1</translation>
    </message>
</context>
<context>
    <name>vorquel::ui::FormTolerance</name>
    <message>
        <source>media</source>
        <translation>mean</translation>
    </message>
    <message>
        <source>dev. standard</source>
        <translation>std. dev.</translation>
    </message>
    <message>
        <source>Tolleranze</source>
        <translation>Tolerances</translation>
    </message>
    <message>
        <source>Impostazioni</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Distribuzione</source>
        <translation>Distribution</translation>
    </message>
    <message>
        <source>Calcola</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>Risultati</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Circuiti accettati</source>
        <translation>Accepted circuits</translation>
    </message>
    <message>
        <source>Circuiti instabili</source>
        <translation>Unstable circuits</translation>
    </message>
    <message>
        <source>Caso peggiore (128 vertici)</source>
        <translation>Worst case (128 corners)</translation>
    </message>
    <message>
        <source>Qualche vertice oscilla</source>
        <translation>Some corner oscillates</translation>
    </message>
    <message>
        <source>Circuito analizzato</source>
        <translation>Analysed circuit</translation>
    </message>
    <message>
        <source>Sensibilità</source>
        <translation>Sensitivity</translation>
    </message>
    <message>
        <source>Taratura</source>
        <translation>Trimming</translation>
    </message>
    <message>
        <source>Distinta componenti</source>
        <translation>Bill of materials</translation>
    </message>
    <message>
        <source>Analisi annullata.</source>
        <translation>Analysis cancelled.</translation>
    </message>
    <message>
        <source>gaussiana</source>
        <translation>Gaussian</translation>
    </message>
    <message>
        <source>uniforme</source>
        <translation>uniform</translation>
    </message>
    <message>
        <source>illimitato</source>
        <translation>unlimited</translation>
    </message>
    <message>
        <source>sì</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>no</source>
        <translation>no</translation>
    </message>
    <message>
        <source>%1 prove, %2 stabili.</source>
        <translation>%1 runs, %2 stable.</translation>
    </message>
    <message>
        <source>Analisi delle tolleranze</source>
        <translation>Tolerance analysis</translation>
    </message>
    <message>
        <source>Circuito nominale: R %1, C %2, RA %3, RB %4. Tolleranze: R %5&#xa0;%, C %6&#xa0;%, RA %7&#xa0;%, RB %8&#xa0;%, distribuzione %9; %10 prove, seme %11. Accettato: fo entro ±%12&#xa0;% e B entro ±%13&#xa0;%. %14.</source>
        <translation>Nominal circuit: R %1, C %2, RA %3, RB %4. Tolerances: R %5&#xa0;%, C %6&#xa0;%, RA %7&#xa0;%, RB %8&#xa0;%, %9 distribution; %10 runs, seed %11. Accepted: fo within ±%12&#xa0;% and B within ±%13&#xa0;%. %14.</translation>
    </message>
    <message>
        <source>%1: media ± dev. standard</source>
        <translation>%1: mean ± std. dev.</translation>
    </message>
    <message>
        <source>Caso peggiore di %1: min … max</source>
        <translation>Worst case of %1: min … max</translation>
    </message>
    <message>
        <source>Istogrammi di fo e B sui circuiti stabili, con la finestra di accettazione in rosso; inviluppo di |Vo/Vi| da 0 a 2fo: nero il circuito nominale, blu la mediana, il 5 % e il 95 %, grigio min e max.</source>
        <translation>Histograms of fo and B over the stable circuits, with the acceptance window in red; envelope of |Vo/Vi| from 0 to 2fo: the nominal circuit in black, the median, the 5 % and the 95 % in blue, min and max in grey.</translation>
    </message>
    <message>
        <source>Sensibilità delle sette parti (S = d ln y / d ln x):</source>
        <translation>Sensitivities of the seven parts (S = d ln y / d ln x):</translation>
    </message>
    <message>
        <source>Taratura:</source>
        <translation>Trimming:</translation>
    </message>
    <message>
        <source>Distinta componenti:</source>
        <translation>Bill of materials:</translation>
    </message>
</context>
<context>
    <name>vorquel::ui::SensitivityPanel</name>
    <message>
        <source>quota σ(fo)</source>
        <translation>share σ(fo)</translation>
    </message>
    <message>
        <source>quota σ(B)</source>
        <translation>share σ(B)</translation>
    </message>
    <message>
        <source>σ(fo) al primo ordine</source>
        <translation>σ(fo) first order</translation>
    </message>
    <message>
        <source>σ(B) al primo ordine</source>
        <translation>σ(B) first order</translation>
    </message>
    <message>
        <source>Schema con i nomi delle parti</source>
        <translation>Schematic with the names of the parts</translation>
    </message>
</context>
<context>
    <name>vorquel::ui::ToleranceChart</name>
    <message>
        <source>min e max</source>
        <translation>min and max</translation>
    </message>
    <message>
        <source>5 % e 95 %</source>
        <translation>5 % and 95 %</translation>
    </message>
    <message>
        <source>mediana</source>
        <translation>median</translation>
    </message>
    <message>
        <source>nominale</source>
        <translation>nominal</translation>
    </message>
    <message>
        <source>rosso: finestra di accettazione</source>
        <translation>red: acceptance window</translation>
    </message>
    <message>
        <source>nero: nominale; blu: mediana, 5 % e 95 %; grigio: min e max</source>
        <translation>black: nominal; blue: median, 5 % and 95 %; grey: min and max</translation>
    </message>
    <message>
        <source>finestra di accettazione</source>
        <translation>acceptance window</translation>
    </message>
    <message>
        <source>valore nominale</source>
        <translation>nominal value</translation>
    </message>
</context>
<context>
    <name>vorquel::ui::TolerancePictures</name>
    <message>
        <source>Istogramma di fo</source>
        <translation>Histogram of fo</translation>
    </message>
    <message>
        <source>prove</source>
        <translation>runs</translation>
    </message>
    <message>
        <source>Istogramma di B</source>
        <translation>Histogram of B</translation>
    </message>
    <message>
        <source>Inviluppo di |Vo/Vi|</source>
        <translation>Envelope of |Vo/Vi|</translation>
    </message>
    <message>
        <source>Analisi delle tolleranze</source>
        <translation>Tolerance analysis</translation>
    </message>
</context>
<context>
    <name>vorquel::ui::TrimPanel</name>
    <message>
        <source>parte</source>
        <translation>part</translation>
    </message>
    <message>
        <source>fissa</source>
        <translation>fixed</translation>
    </message>
    <message>
        <source>escursione</source>
        <translation>range</translation>
    </message>
    <message>
        <source>resa tarata</source>
        <translation>trimmed yield</translation>
    </message>
    <message>
        <source>fuori portata</source>
        <translation>out of reach</translation>
    </message>
    <message>
        <source>effetto sull&apos;altra grandezza</source>
        <translation>effect on the other quantity</translation>
    </message>
    <message>
        <source>B (e quindi Q)</source>
        <translation>B (and so Q)</translation>
    </message>
    <message>
        <source>Grandezza da tarare</source>
        <translation>Quantity to trim</translation>
    </message>
    <message>
        <source>Calcola taratura</source>
        <translation>Calculate trimming</translation>
    </message>
    <message>
        <source>Esegui prima l&apos;analisi Monte Carlo: la taratura usa le stesse prove.</source>
        <translation>Run the Monte Carlo analysis first: the trimming uses the same runs.</translation>
    </message>
    <message>
        <source>Usa questo piano</source>
        <translation>Use this plan</translation>
    </message>
    <message>
        <source>Taratura annullata: restano i risultati precedenti.</source>
        <translation>Trimming cancelled: the previous results stay.</translation>
    </message>
    <message>
        <source>Taratura annullata.</source>
        <translation>Trimming cancelled.</translation>
    </message>
    <message>
        <source>%1 (portata insufficiente)</source>
        <translation>%1 (range too small)</translation>
    </message>
    <message>
        <source>S %1 = %2, mediana %3</source>
        <translation>S %1 = %2, median %3</translation>
    </message>
    <message>
        <source>Nessuna parte, con un trimmer fino a 1 MΩ, riporta %1 al valore voluto.</source>
        <translation>No part, with a trimmer of up to 1 MΩ, brings %1 back to the wanted value.</translation>
    </message>
    <message>
        <source>Con %1 = %2 + trimmer da %3, il %4 dei circuiti rientra nella finestra (senza taratura: %5)</source>
        <translation>With %1 = %2 + a %3 trimmer, %4 of the circuits fall within the window (without trimming: %5)</translation>
    </message>
    <message>
        <source>Senza taratura nessun circuito oscilla.</source>
        <translation>Without trimming no circuit oscillates.</translation>
    </message>
    <message>
        <source>Senza taratura oscilla il %1 dei circuiti: con %2 il %3 di questi trova una regolazione stabile nella portata del trimmer.</source>
        <translation>Without trimming %1 of the circuits oscillate: with %2 trimmed, %3 of them find a stable setting within the trimmer&apos;s range.</translation>
    </message>
</context>
<context>
    <name>vorquel::ui::WorkRow</name>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
