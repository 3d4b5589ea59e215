#include <QtTest>
class TestGraph : public QObject {
    Q_OBJECT
private slots:
    void placeholder() {}
};
QTEST_MAIN(TestGraph)
#include "tst_graph.moc"
